#pragma once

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

// The messages exchanged with one contact, in a file of the History folder. No state is kept between the calls, which
// all come from the main thread.
class CHistoryFile {
public:
    static CRyvString GetPath(const HistoryContact& contact);

    // Whether the options let this contact's messages be stored.
    static bool IsSaved(const HistoryContact& contact, const CHistorySettings& options);

    // Done also when the options say not to. A failure leaves the file as it was.
    static HistoryResult AppendMessage(const HistoryContact& contact, const CHistorySettings& options,
                                       MessageDirection direction, CRyvTime time, const CRyvString& text);

    // Both append the file's whole records to `lines`, oldest first. Sent messages are given `yourName`.
    static HistoryResult ReadAll(const HistoryContact& contact, const CRyvString& yourName,
                                 CRyvArray<MessageLine>& lines);
    static HistoryResult ReadLast(const HistoryContact& contact, const CRyvString& yourName, size_t count,
                                  CRyvArray<MessageLine>& lines);

    static bool Delete(const HistoryContact& contact);
};

// A message's time as the log shows it.
CRyvString FormatLineTime(CRyvTime time);
