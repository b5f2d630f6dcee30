#pragma once

#include "common/dll.h"
#include "sdk/protocol_plugin.h"
#include "sdk/protocols_manager.h"

#include <map>
#include <mutex>

namespace Protocols {

// Where the plug-ins are, each in a folder of its own.
CRyvString GetProtocolsFolder();

// One load of a plug-in that has all three exports.
struct Plugin {
    static std::optional<Plugin> Load(const CRyvString& file, const CRyvString& folder);

    CRyvDll library;
    decltype(&GetProtocolInfoFunc) getProtocolInfo = nullptr;
    decltype(&CreateAccountFunc) createAccount = nullptr;
    decltype(&DestroyAccountFunc) destroyAccount = nullptr;
};

// The order in which the kinds are listed.
struct CompareProtocolKinds {
    bool operator()(const RYV_GUID& left, const RYV_GUID& right) const;
};

// The kinds of account that the installed plug-ins offer, read when first asked for. Any thread may use it.
// The lock guards the table, whose entries never move or go.
class ProtocolKinds {
public:
    explicit ProtocolKinds(Services::IServicesManager& bus) : m_bus(bus) {}

    // The number of kinds that the plug-ins described, repeated ones included.
    int Load();
    int GetCount();
    const ProtocolKindEntry* Find(const RYV_GUID& kind);
    // These give an empty record when there is no such kind.
    ProtocolKindInfo GetInfo(const RYV_GUID& kind);
    ProtocolKindInfo GetByIndex(int index);

    void ReleaseImages();

private:
    using ImageFiles = std::map<RYV_GUID, CRyvString, CompareProtocolKinds>;

    void ReadPlugin(const CRyvString& name, ImageFiles& images);
    void RegisterImages(const ImageFiles& images);

    Services::IServicesManager& m_bus;

    std::mutex m_lock;
    std::map<RYV_GUID, ProtocolKindEntry, CompareProtocolKinds> m_kinds;
    bool m_loaded = false;
    int m_described = 0;
};

} // namespace Protocols
