#pragma once

#include <optional>

#include "common/array.h"
#include "common/string.h"
#include "common/time.h"
#include "sdk/records.h"

struct CHistorySettings;

// All that a history file needs to know of its contact. It is a copy, so a message can still be stored after the
// contact or its account has gone.
struct HistoryContact {
    CRyvString kindName;
    CRyvString accountName;
    CRyvString contactName;
    CRyvString alias;
    bool inList = false; // it belongs to a group
};

enum class HistoryResult {
    Done = 0,
    CannotOpen = 1,
    DamagedHeader = 2,
    UnknownVersion = 3,
    WriteFailed = 4,
};

enum class MessageDirection : uint8_t { Received = 0, Sent = 1 };

// Which message of its file a notice names: the id of the record that it begins with, and its time, which tells it
// from a message of another file under the same id, as when the file was deleted since.
struct HistoryMessageRef {
    uint32_t id = 0;
    CRyvTime time;

    bool operator==(const HistoryMessageRef&) const = default;
};

// The messages exchanged with one contact, in a file of the History folder. No state is kept between the calls, which
// all come from the main thread.
class CHistoryFile {
public:
    static CRyvString GetPath(const HistoryContact& contact);

    // Whether the options let this contact's messages be stored.
    static bool IsSaved(const HistoryContact& contact, const CHistorySettings& options);

    // Done also when the options say not to. A failure leaves the file as it was. `stored` is given where the
    // message was stored, for a notice to name it by.
    static HistoryResult AppendMessage(const HistoryContact& contact, const CHistorySettings& options,
                                       MessageDirection direction, CRyvTime time, const CRyvString& text,
                                       std::optional<HistoryMessageRef>* stored = nullptr);
    // A notice of ours on a message that we sent, as the chat shows it: a service line of these two texts. Read back,
    // it is that line again, and the message that it names, where it is read with it, has its warning.
    static HistoryResult AppendNotice(const HistoryContact& contact, const CHistorySettings& options, CRyvTime time,
                                      const CRyvString& text, const CRyvString& detail,
                                      std::optional<HistoryMessageRef> names);

    // Both append the file's messages to `lines`, oldest first, a message of several records as one line. Sent
    // messages are given `yourName`.
    static HistoryResult ReadAll(const HistoryContact& contact, const CRyvString& yourName,
                                 CRyvArray<MessageLine>& lines);
    static HistoryResult ReadLast(const HistoryContact& contact, const CRyvString& yourName, size_t count,
                                  CRyvArray<MessageLine>& lines);

    static bool Delete(const HistoryContact& contact);
};

// A message's time as the log shows it.
CRyvString FormatLineTime(CRyvTime time);
