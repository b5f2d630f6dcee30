#pragma once

#include "common/guid.h"

// The tests' own plug-in. Its accounts write down what they are told to do, and take their cue from their settings.
namespace sample {

inline constexpr RYV_GUID kKind{0x22, 0, 0, {}};
// The plug-in offers it, and then creates no account of it.
inline constexpr RYV_GUID kRefusedKind{0x11, 0, 0, {}};
inline constexpr RYV_GUID kFirstListedKind{
    0x97573E1B, 0x25C2, 0x4222, {0xA5, 0xE3, 0xC2, 0xCC, 0x54, 0x0F, 0x0A, 0xDE}};
inline constexpr RYV_GUID kSecondListedKind{
    0xBB11FAAD, 0x81A3, 0x4CD4, {0x91, 0x3B, 0x39, 0xDD, 0xA8, 0x9C, 0xF3, 0x40}};

inline constexpr std::u16string_view kName = u"Account name";
// Every operation so far, each followed by ';'.
inline constexpr std::u16string_view kJournal = u"Journal";
// While this byte is 1, the account answers nothing.
inline constexpr std::u16string_view kStuck = u"Stuck";
// An echo server on loopback. Once online, the account keeps bytes going round and makes a message of each return.
inline constexpr std::u16string_view kEchoPort = u"Echo port";

} // namespace sample
