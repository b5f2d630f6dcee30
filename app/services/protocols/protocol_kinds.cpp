#include "app/services/protocols/protocol_kinds.h"

#include "app/services/program_files.h"
#include "common/file.h"
#include "platform/log.h"
#include "sdk/resources_service.h"

#include <algorithm>
#include <utility>

namespace Protocols {
namespace {

// Our own server's kind and Tuk head the list.
constexpr RYV_GUID kLeadingKinds[] = {
    {0x97573E1B, 0x25C2, 0x4222, {0xA5, 0xE3, 0xC2, 0xCC, 0x54, 0x0F, 0x0A, 0xDE}},
    {0xBB11FAAD, 0x81A3, 0x4CD4, {0x91, 0x3B, 0x39, 0xDD, 0xA8, 0x9C, 0xF3, 0x40}},
};

} // namespace

CRyvString GetProtocolsFolder()
{
    return GetAppDir() + GetProtosFolderName();
}

std::optional<Plugin> Plugin::Load(const CRyvString& file, const CRyvString& folder)
{
    Plugin plugin;
    if (!plugin.library.Load(file, folder))
        return std::nullopt;
    const auto bind = [&]<class Function>(Function& function, std::u16string_view name) {
        function = plugin.library.GetProcAddressW<Function>(name);
        return function != nullptr;
    };
    if (bind(plugin.getProtocolInfo, u"GetProtocolInfoFunc") && bind(plugin.createAccount, u"CreateAccountFunc") &&
        bind(plugin.destroyAccount, u"DestroyAccountFunc"))
        return plugin;
    platform::LogFailure((folder + file).ToUtf8(), "it lacks an export of a protocol plug-in");
    return std::nullopt;
}

bool CompareProtocolKinds::operator()(const RYV_GUID& left, const RYV_GUID& right) const
{
    const auto* leftRank = std::ranges::find(kLeadingKinds, left);
    const auto* rightRank = std::ranges::find(kLeadingKinds, right);
    return leftRank != rightRank ? leftRank < rightRank : left < right;
}

int ProtocolKinds::Load()
{
    std::unique_lock lock(m_lock);
    if (std::exchange(m_loaded, true))
        return m_described;

    ImageFiles images;
    for (const CRyvString& name : CRyvFileSystem::GetDirectoryFiles(GetProtocolsFolder(), CRyvFileSystem::kFolders))
        ReadPlugin(name, images);
    lock.unlock();

    RegisterImages(images);
    return m_described;
}

void ProtocolKinds::ReadPlugin(const CRyvString& name, ImageFiles& images)
{
    const CRyvString folder = GetProtocolsFolder() + name + u"/";
    const CRyvString file = name + kLibraryExtension;
    const std::optional<Plugin> plugin = Plugin::Load(file, folder);
    if (!plugin)
        return;

    CRyvArray<ProtocolInfo> offered;
    plugin->getProtocolInfo(&m_bus, offered);
    m_described += offered.GetCount();
    for (const ProtocolInfo& offer : offered) {
        const ProtocolKindInfo info{offer.kind,        kNoImage,        offer.protocolName,
                                    offer.displayName, offer.extraText, offer.authors};
        m_kinds.try_emplace(offer.kind, ProtocolKindEntry{info, file, folder});
        images.try_emplace(offer.kind, offer.imageFile);
    }
}

// Without the lock, since the resources service comes back to ask for the kind's folder.
void ProtocolKinds::RegisterImages(const ImageFiles& images)
{
    auto* resources = m_bus.GetService<Services::IResourcesService>();
    for (const auto& [kind, file] : images) {
        const int image = resources && !file.IsEmpty() ? resources->RegisterImage(kind, file) : kNoImage;
        const std::scoped_lock lock(m_lock);
        m_kinds.at(kind).info.imageIndex = image;
    }
}

void ProtocolKinds::ReleaseImages()
{
    std::vector<int> images;
    {
        const std::scoped_lock lock(m_lock);
        for (const auto& [kind, entry] : m_kinds)
            images.push_back(entry.info.imageIndex);
    }
    if (auto* resources = m_bus.GetService<Services::IResourcesService>()) {
        for (const int image : images)
            resources->ReleaseImage(image);
    }
}

int ProtocolKinds::GetCount()
{
    Load();
    const std::scoped_lock lock(m_lock);
    return static_cast<int>(m_kinds.size());
}

const ProtocolKindEntry* ProtocolKinds::Find(const RYV_GUID& kind)
{
    Load();
    const std::scoped_lock lock(m_lock);
    const auto found = m_kinds.find(kind);
    return found == m_kinds.end() ? nullptr : &found->second;
}

ProtocolKindInfo ProtocolKinds::GetInfo(const RYV_GUID& kind)
{
    const ProtocolKindEntry* entry = Find(kind);
    const std::scoped_lock lock(m_lock);
    return entry ? entry->info : ProtocolKindInfo();
}

ProtocolKindInfo ProtocolKinds::GetByIndex(int index)
{
    if (index < 0 || index >= GetCount())
        return {};
    const std::scoped_lock lock(m_lock);
    return std::next(m_kinds.begin(), index)->second.info;
}

} // namespace Protocols
