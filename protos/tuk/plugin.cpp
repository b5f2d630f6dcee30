#include "protos/tuk/plugin.h"

#include <optional>

namespace tuk {
namespace {

struct StatusLook {
    TextId caption;
    ImageId base;
    std::optional<ImageId> mark;
};

// In the order of Status.
constexpr StatusLook kStatusTable[] = {
    {TextId::Offline, ImageId::Offline},
    {TextId::Connecting, ImageId::Connecting},
    {TextId::Online, ImageId::Online},
    {TextId::Invisible, ImageId::Online, ImageId::Invisible},
    {TextId::InvisibleForAll, ImageId::InvisibleForAll},
    {TextId::FreeForChat, ImageId::Online, ImageId::FreeForChat},
    {TextId::Evil, ImageId::Online, ImageId::Evil},
    {TextId::Depression, ImageId::Online, ImageId::Depression},
    {TextId::AtHome, ImageId::Online, ImageId::AtHome},
    {TextId::AtWork, ImageId::Online, ImageId::AtWork},
    {TextId::Lunch, ImageId::Online, ImageId::Lunch},
    {TextId::Away, ImageId::Online, ImageId::Away},
    {TextId::NotAvailable, ImageId::Online, ImageId::NotAvailable},
    {TextId::Occupied, ImageId::Online, ImageId::Occupied},
    {TextId::DoNotDisturb, ImageId::Online, ImageId::DoNotDisturb},
};
static_assert(std::size(kStatusTable) == static_cast<size_t>(Status::Count));

const StatusLook& LookOf(Status status)
{
    return kStatusTable[static_cast<size_t>(status)];
}

} // namespace

AccountRegistry<OscarAccount>& Accounts()
{
    static AccountRegistry<OscarAccount> accounts;
    return accounts;
}

PluginResources& Resources()
{
    static PluginResources resources(kProtocolName, u"Tuk_", BuiltinStringTable);
    return resources;
}

CRyvString Text(TextId id)
{
    return Resources().Language().GetString(id);
}

int Image(ImageId id)
{
    return Resources().Image(static_cast<int>(id));
}

StatusInfo DescribeStatus(Status status)
{
    const StatusLook& look = LookOf(status);
    return {static_cast<int>(status), Text(look.caption), StatusIcon(look.base, status)};
}

LayeredIcon StatusIcon(ImageId base, Status status)
{
    LayeredIcon icon{Image(base)};
    if (const auto mark = LookOf(status).mark)
        icon.Add(Image(*mark));
    return icon;
}

} // namespace tuk
