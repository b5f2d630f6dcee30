#include "app/msgwnd/history/history_file.h"

#include <deque>

#include "app/msgwnd/history/history_open.h"
#include "app/ui/global_settings.h"
#include "sdk/skin_image.h"

using namespace rhf;

namespace {

MessageLine ToLine(RhfRecord record, const CRyvString& alias, const CRyvString& yourName)
{
    const bool sent = record.direction == MessageDirection::Sent;
    return {.kind = sent ? LineKind::Outgoing : LineKind::Incoming,
            .stateIcon = sent ? SkinImage::MessageOut : SkinImage::MessageIn,
            .name = sent ? yourName : alias,
            .timeText = FormatLineTime(record.time),
            .text = std::move(record.text)};
}

} // namespace

bool CHistoryFile::IsSaved(const HistoryContact& contact, const CHistorySettings& options)
{
    return options.HistSaveHist && (contact.inList || options.HistSaveNotInList);
}

HistoryResult CHistoryFile::AppendMessage(const HistoryContact& contact, const CHistorySettings& options,
                                          MessageDirection direction, CRyvTime time, const CRyvString& text)
{
    if (!IsSaved(contact, options))
        return HistoryResult::Done;

    const CRyvString path = GetPath(contact);
    CRyvFile file(path, CRyvFile::Mode::ReadWrite);
    if (!(platform::PathExists(path) ? file.Open() : file.Create()))
        return HistoryResult::CannotOpen;
    return OpenHistory(file, path).Append(contact, {direction, time, text});
}

HistoryResult CHistoryFile::ReadAll(const HistoryContact& contact, const CRyvString& yourName,
                                    CRyvArray<MessageLine>& lines)
{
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
    if (count == 0)
        return result;

    std::deque<RhfRecord> records = history.ReadLast(count);
    for (RhfRecord& record : records)
        lines.Add(ToLine(std::move(record), contact.alias, yourName));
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
