#include "protos/jabber/resources.h"

#include "sdk/plugin_resources.h"

namespace jabber {

namespace {

constexpr std::u16string_view kStatusImages[] = {
    u"offline", u"connecting", u"online", u"invisible", u"ifa", u"free4chat", u"evil", u"depression",
    u"at_home", u"at_work",    u"lunch",  u"away",      u"na",  u"occupied",  u"dnd",  u"notinlist"};
constexpr std::u16string_view kAuthorizationImages[] = {u"required", u"request", u"accept", u"decline"};
constexpr int kImagesPerKind = static_cast<int>(KindImage::Expert) + 1;

PluginResources& Resources()
{
    static PluginResources resources(kProtocolName, u"Dov_", GetEnglishText);
    return resources;
}

int ImageOfKind(const XmppAccountKind& kind, int position)
{
    return Resources().Image(static_cast<int>(&kind - AccountKinds().data()) * kImagesPerKind + position);
}

} // namespace

MUI::CRyvWMMUI_Controller& Language()
{
    return Resources().Language();
}

CRyvString Text(TextId id)
{
    return Language().GetString(id);
}

void RegisterImages(Services::IServicesManager& bus, const XmppAccountKind& kind)
{
    std::vector<CRyvString> files;
    for (const XmppAccountKind& each : AccountKinds()) {
        for (const auto status : kStatusImages)
            files.push_back(CRyvString(each.statusImagePrefix) + status + u".png");
        files.emplace_back(each.protocolImage);
        files.emplace_back(u"dov_opt_expert.png");
    }
    for (const auto name : kAuthorizationImages)
        files.push_back(CRyvString(u"dov_authorization_") + name + u".png");
    Resources().RegisterImages(bus, kind.guid, files);
}

void ReleaseImages(Services::IServicesManager& bus)
{
    Resources().ReleaseImages(bus);
}

int Image(const XmppAccountKind& kind, Status status)
{
    return ImageOfKind(kind, static_cast<int>(status));
}

int Image(const XmppAccountKind& kind, KindImage image)
{
    return ImageOfKind(kind, static_cast<int>(image));
}

int Image(AuthorizationImage image)
{
    return Resources().Image(static_cast<int>(AccountKinds().size()) * kImagesPerKind + static_cast<int>(image));
}

std::optional<StatusInfo> DescribeStatus(const XmppAccountKind& kind, Status status)
{
    const StatusTraits* traits = FindStatus(status);
    if (!traits)
        return std::nullopt;
    return StatusInfo{static_cast<int>(status), Text(traits->caption), {Image(kind, status)}};
}

} // namespace jabber
