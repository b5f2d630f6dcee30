/*
 * Stores a contact's messages and notices and turns them back into lines for the log. Both kinds
 * are packed into an RhfRecord and go through the local Append, which checks the options, opens or
 * creates the file and leaves the writing to OpenHistory. Reading goes the other way: OpenHistory
 * gives whole messages, and ToLine makes a line of each. Every call that reads or writes opens the
 * file anew by the path that GetPath gives.
 */
#include "app/msgwnd/history/history_file.h"

#include <deque>
#include <unordered_map>
#include <utility>

#include "app/msgwnd/history/history_open.h"
#include "app/ui/global_settings.h"
#include "sdk/skin_image.h"

using namespace rhf;

namespace {

MessageLine ToLine(RhfRecord record, const CRyvString& alias, const CRyvString& yourName)
{
    // Tested before the direction, because AppendNotice stores its notices as Sent and they would
    // otherwise come back as outgoing messages.
    if (record.notice)
        return {LineKind::Service, kNoMessageId, SkinImage::Warning, std::move(record.text), std::move(record.detail)};
    const bool sent = record.direction == MessageDirection::Sent;
    return {.kind = sent ? LineKind::Outgoing : LineKind::Incoming,
            .stateIcon = sent ? SkinImage::MessageOut : SkinImage::MessageIn,
            .name = sent ? yourName : alias,
            .timeText = FormatLineTime(record.time),
            .text = std::move(record.text)};
}

HistoryResult Append(const HistoryContact& contact, const CHistorySettings& options, const RhfRecord& record,
                     std::optional<HistoryMessageRef>* stored)
{
    // `stored` is left untouched here, so Done alone does not mean that there is a message to
    // name.
    if (!CHistoryFile::IsSaved(contact, options))
        return HistoryResult::Done;

    const CRyvString path = CHistoryFile::GetPath(contact);
    CRyvFile file(path, CRyvFile::Mode::ReadWrite);
    if (!(platform::PathExists(path) ? file.Open() : file.Create()))
        return HistoryResult::CannotOpen;
    return OpenHistory(file, path).Append(contact, record, stored);
}

} // namespace

bool CHistoryFile::IsSaved(const HistoryContact& contact, const CHistorySettings& options)
{
    // HistSaveHist rules over both cases: while it is off, HistSaveNotInList has no effect.
    return options.HistSaveHist && (contact.inList || options.HistSaveNotInList);
}

HistoryResult CHistoryFile::AppendMessage(const HistoryContact& contact, const CHistorySettings& options,
                                          MessageDirection direction, CRyvTime time, const CRyvString& text,
                                          std::optional<HistoryMessageRef>* stored)
{
    return Append(contact, options, {direction, time, text}, stored);
}

HistoryResult CHistoryFile::AppendNotice(const HistoryContact& contact, const CHistorySettings& options, CRyvTime time,
                                         const CRyvString& text, const CRyvString& detail,
                                         std::optional<HistoryMessageRef> names)
{
    return Append(contact, options,
                  {.direction = MessageDirection::Sent,
                   .time = time,
                   .text = text,
                   .notice = true,
                   .detail = detail,
                   .names = names},
                  nullptr);
}

HistoryResult CHistoryFile::ReadAll(const HistoryContact& contact, const CRyvString& yourName,
                                    CRyvArray<MessageLine>& lines)
{
    // SIZE_MAX stands for no limit, and OpenHistory::ReadLast then skips its search from the end.
    return ReadLast(contact, yourName, SIZE_MAX, lines);
}

// A damaged file is read as far as it can be: the result tells of a damaged header, and the lines hold every message
// that could be read all the same.
HistoryResult CHistoryFile::ReadLast(const HistoryContact& contact, const CRyvString& yourName, size_t count,
                                     CRyvArray<MessageLine>& lines)
{
    const CRyvString path = GetPath(contact);
    CRyvFile file(path, CRyvFile::Mode::Read);
    if (!file.Open())
        return HistoryResult::CannotOpen;
    OpenHistory history(file, path);
    const HistoryResult result = history.ReadHeader();
    // Placed after the header is read, so a count of 0 serves to check the file without reading
    // messages.
    if (count == 0)
        return result;

    // A notice marks the message that it names where the two are read together, as the chat marked it.
    std::unordered_map<uint32_t, std::pair<int, CRyvTime>> sent;
    for (RhfRecord& record : history.ReadLast(count)) {
        if (record.notice && record.names) {
            // If message 12 became lines[3], a notice that names id 12 with the same time turns
            // that line's icon into a warning. A message left out by `count` is not in the map,
            // and its notice changes nothing.
            const auto named = sent.find(record.names->id);
            if (named != sent.end() && named->second.second == record.names->time)
                lines[named->second.first].stateIcon = SkinImage::Warning;
        } else if (NoticeCanName(record)) {
            // The line is added below, so the present count is its index, also when `lines` was
            // not empty at the start. This has to come before the record is moved from.
            sent[record.id] = {lines.GetCount(), record.time};
        }
        lines.Add(ToLine(std::move(record), contact.alias, yourName));
    }
    return result;
}

bool CHistoryFile::Delete(const HistoryContact& contact)
{
    const CRyvString path = GetPath(contact);
    Sound().Forget(path);
    return platform::RemoveFile(path);
}

CRyvString FormatLineTime(CRyvTime time)
{
    return time.ToString(u"(%c)");
}
