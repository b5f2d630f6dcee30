#pragma once

#include <array>
#include <string_view>

// Where the contact list stores what is unfolded; whatever has no value is.
namespace cl_keys {

// In the main window's section, by SpecialGroup.
inline constexpr std::array<std::u16string_view, 3> kSpecialGroupOpen{u"CLCtrl online open", u"CLCtrl offline open",
                                                                      u"CLCtrl not in cl open"};
// A setting of the account.
inline constexpr std::u16string_view kAccountOpen = u"CLCtrl account open";
// A property of the group.
inline constexpr std::u16string_view kGroupOpen = u"CLCtrl group open";

} // namespace cl_keys
