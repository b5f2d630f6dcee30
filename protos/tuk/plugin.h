#pragma once

// What the plug-in's accounts share. Any thread may use it.

#include "protos/tuk/image_id.h"
#include "protos/tuk/text_id.h"
#include "protos/tuk/wire/status.h"
#include "sdk/account_registry.h"
#include "sdk/plugin_resources.h"
#include "sdk/status_info.h"

namespace tuk {

class OscarAccount;

inline constexpr RYV_GUID kKind{0xBB11FAAD, 0x81A3, 0x4CD4, {0x91, 0x3B, 0x39, 0xDD, 0xA8, 0x9C, 0xF3, 0x40}};
inline constexpr std::u16string_view kProtocolName = u"Tuk";

AccountRegistry<OscarAccount>& Accounts();
PluginResources& Resources();

CRyvString Text(TextId id);
// The picture's index in the skin.
int Image(ImageId id);

struct PrivacyLook {
    PrivacyMode mode;
    TextId caption;
    ImageId image;
};

// In the order of the menu.
inline constexpr PrivacyLook kPrivacyLooks[] = {
    {PrivacyMode::VisibleForAll, TextId::VisibleForAll, ImageId::VisibleForAll},
    {PrivacyMode::VisibleForVisibleList, TextId::VisibleForVisibleList, ImageId::VisibleForVisibleList},
    {PrivacyMode::VisibleExceptInvisibleList, TextId::VisibleExceptInvisibleList, ImageId::VisibleExceptInvisibleList},
    {PrivacyMode::VisibleForContactList, TextId::VisibleForContactList, ImageId::VisibleForContactList},
    {PrivacyMode::VisibleForNobody, TextId::VisibleForNobody, ImageId::VisibleForNobody},
};

// In the current language.
StatusInfo DescribeStatus(Status status);
// The status's mark, where it has one, over that picture.
LayeredIcon StatusIcon(ImageId base, Status status);

} // namespace tuk
