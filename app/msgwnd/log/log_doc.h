#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/msgwnd/log/log_element.h"
#include "sdk/records.h"

class CLogMessage;

// The content of a message log: its entries, stacked from top to bottom. It knows nothing of windows; its host measures
// text and shows smilies for it. Appending, drawing and hit testing do not depend on the number of entries.
class CMsgLogDoc : public CLogBlock {
public:
    CMsgLogDoc(ILogHost& host, LogFormat format);
    CMsgLogDoc(CMsgLogDoc&&) = delete;

    // Takes effect, as the host's fonts do, with the next Layout.
    void SetFormat(LogFormat format);

    // Appends and lays out an entry. If it brings more smilies than the log may show, the oldest turn into text.
    void AddRecord(const MessageLine& line);
    void DropSmilies();
    // Gives the newest sent message with that id another icon.
    void SetMessageState(uint32_t messageId, int state);
    void Clear();

    void MoveSmileyWindows(int scrollPos) const;
    bool OpenLinkAt(POINT point) const;

    void Layout(const RECT& place) override;
    void Draw(ILogPainter& painter) const override;
    void Select(POINT a, POINT b) override;
    void ClearSelection() override;
    void AppendSelectedText(std::u16string& text) const override;
    void AppendAllText(std::u16string& text) const override;
    std::optional<std::u16string> GetLinkAt(POINT point) const override;
    CaretPlace PlaceCaret(POINT at) override;
    void ClearCaret() override;
    CaretPlace MoveCaret(TCaretMove move) override;
    std::optional<int> Find(std::u16string_view pattern, FindOptions options) override;
    void ResetFind() override;

private:
    struct MessageEntry {
        size_t index;
        CLogMessage* message;
    };

    void AddMessage(const MessageLine& line);
    size_t KeepNewestSmilies(size_t budget);
    void LayoutFrom(size_t first);
    size_t EntryAt(int y) const;
    CaretPlace PassCaret(size_t entry, int step, POINT at);

    LogContext m_context;
    std::vector<std::unique_ptr<CLogBlock>> m_entries;
    std::vector<MessageEntry> m_withSmilies; // oldest first
    size_t m_selectedBegin = 0;              // no entry outside this range has anything selected
    size_t m_selectedEnd = 0;
    std::optional<size_t> m_findEntry;
    std::optional<size_t> m_caretEntry;
};

// The text with "> " before each line.
std::u16string QuoteText(std::u16string_view text);
