#pragma once

#include <string_view>

// What the protocols manager sends to an account. ProtocolAccount::OnEvent shows the payloads of each.
namespace commands {

inline constexpr std::u16string_view kCreateBefore = u"Create before";
inline constexpr std::u16string_view kLangChange = u"Lang change";
inline constexpr std::u16string_view kCreateAfter = u"Create after";
inline constexpr std::u16string_view kDestroy = u"Destroy";
inline constexpr std::u16string_view kGetAccountName = u"Get account name";
inline constexpr std::u16string_view kGetImages = u"Get images";
inline constexpr std::u16string_view kGetContactStatusInfo = u"Get contact status info";
inline constexpr std::u16string_view kGetContactStatuses = u"Get contact statuses";
inline constexpr std::u16string_view kInitRootMenu = u"Init root menu";
inline constexpr std::u16string_view kInitGroupMenu = u"Init group menu";
inline constexpr std::u16string_view kInitContactMenu = u"Init contact menu";
inline constexpr std::u16string_view kInitMessageWindowMenu = u"Init message window menu";
inline constexpr std::u16string_view kCreateGroup = u"Create group";
inline constexpr std::u16string_view kRenameGroup = u"Rename group";
inline constexpr std::u16string_view kDeleteGroup = u"Delete group";
inline constexpr std::u16string_view kRenameContact = u"Rename contact";
inline constexpr std::u16string_view kMoveContact = u"Move contact";
inline constexpr std::u16string_view kDeleteContact = u"Delete contact";
inline constexpr std::u16string_view kContactAddedToNotInList = u"Contact added to not in list";
inline constexpr std::u16string_view kSendMessage = u"Send message";
inline constexpr std::u16string_view kGetAccountDetailsDlgInfo = u"Get account details dlg info";
inline constexpr std::u16string_view kGetContactDetailsDlgInfo = u"Get contact details dlg info";
inline constexpr std::u16string_view kSearch = u"Search";
inline constexpr std::u16string_view kGetFindUserDlgInfo = u"Get find user dlg info";
inline constexpr std::u16string_view kInitFindMenu = u"Init find menu";
inline constexpr std::u16string_view kSetStatus = u"Set status";
inline constexpr std::u16string_view kGetStatus = u"Get status";
inline constexpr std::u16string_view kGetStatusInfo = u"Get status info";
inline constexpr std::u16string_view kGetStatusMenuInfo = u"Get status menu info";
inline constexpr std::u16string_view kGetOptionsDlgInfo = u"Get options dlg info";

} // namespace commands

// What an account reports, and the protocols manager fires again as its own event; d1 is the account.
namespace events {

// It is somebody else's account now, and its contacts are dropped.
inline constexpr std::u16string_view kAccountChanged = u"Account changed";
// d2: StatusInfoPayload. The manager also fires it for kAllAccounts.
inline constexpr std::u16string_view kStatusChanged = u"Status changed";
inline constexpr std::u16string_view kDetailsReceived = u"Details received";
inline constexpr std::u16string_view kContactDetailsReceived = u"Contact details received"; // d2: the contact
// d2: SearchResultPayload, or missing at the end of the search.
inline constexpr std::u16string_view kSearchResult = u"Search result";
inline constexpr std::u16string_view kAddStatusButton = u"Add status button";         // d2: LayeredIconPayload
inline constexpr std::u16string_view kStatusButtonChanged = u"Status button changed"; // d2: StatusButtonPayload
inline constexpr std::u16string_view kRemoveStatusButton = u"Remove status button";
inline constexpr std::u16string_view kWarning = u"Warning"; // d2: the text

} // namespace events
