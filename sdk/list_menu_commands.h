#pragma once

// The command ids of the contact list's own menu items. An account removes those that it cannot serve.

namespace root_menu {

inline constexpr int kOpenGroups = 1000;
inline constexpr int kCloseGroups = 1001;
inline constexpr int kGroupSeparator = 1002;
inline constexpr int kCreateGroup = 1003;
inline constexpr int kSettingsSeparator = 1004;
inline constexpr int kNetworkSettings = 1005;

} // namespace root_menu

namespace group_menu {

inline constexpr int kOpenGroups = 2000;
inline constexpr int kCloseGroups = 2001;
inline constexpr int kEditSeparator = 2002;
inline constexpr int kCreateGroup = 2003;
inline constexpr int kRenameGroup = 2004;
inline constexpr int kDeleteGroup = 2005;

} // namespace group_menu

namespace contact_menu {

inline constexpr int kSendMessage = 4001;
inline constexpr int kDetailsSeparator = 4003;
inline constexpr int kDetails = 4004;
inline constexpr int kHistory = 4005;
inline constexpr int kCopyName = 4007;
inline constexpr int kEditSeparator = 4008;
inline constexpr int kRename = 4009;
inline constexpr int kDelete = 4010;
inline constexpr int kMoveToGroup = 4011;

} // namespace contact_menu
