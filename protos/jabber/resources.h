#pragma once

#include "common/mui_controller.h"
#include "protos/jabber/account_kind.h"
#include "protos/jabber/status.h"
#include "sdk/bus.h"
#include "sdk/status_info.h"

namespace jabber {

// The plug-in's texts and pictures, shared by all its accounts. A picture is given as its index in the skin.

inline constexpr std::u16string_view kProtocolName = u"Jabber";

// The pictures that each kind has besides those of its statuses, which come first.
enum class KindImage { NotInList = 15, Protocol, Expert };
enum class AuthorizationImage { Required, Request, Accept, Decline };

MUI::CRyvWMMUI_Controller& Language();
CRyvString Text(TextId id);

void RegisterImages(Services::IServicesManager& bus, const XmppAccountKind& kind);
void ReleaseImages(Services::IServicesManager& bus);
int Image(const XmppAccountKind& kind, Status status);
int Image(const XmppAccountKind& kind, KindImage image);
int Image(AuthorizationImage image);

// Nothing for a number that is no status.
std::optional<StatusInfo> DescribeStatus(const XmppAccountKind& kind, Status status);

} // namespace jabber
