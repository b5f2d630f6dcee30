#pragma once

#include <cstdint>
#include <optional>

#include "app/msgwnd/log/log_body.h"
#include "sdk/records.h"

// One sent or received message: a header and a body.
class CLogMessage : public CLogBlock {
public:
    CLogMessage(const LogContext& context, const MessageLine& line);

    bool WasSentWithId(uint32_t messageId) const { return m_messageId == messageId; }
    CLogMsgHeader& GetHeader() { return m_header; }
    CLogMsgBody& GetBody() { return m_body; }

    void Layout(const RECT& place) override;
    void Draw(ILogPainter& painter) const override;
    void Select(POINT a, POINT b) override;
    void ClearSelection() override;
    void AppendSelectedText(std::u16string& text) const override;
    void AppendAllText(std::u16string& text) const override;
    std::optional<std::u16string> GetLinkAt(POINT point) const override { return m_body.GetLinkAt(point); }
    CaretPlace PlaceCaret(POINT at) override;
    void ClearCaret() override;
    CaretPlace MoveCaret(TCaretMove move) override;
    std::optional<int> Find(std::u16string_view pattern, FindOptions options) override;
    void ResetFind() override;

private:
    RECT GetSharedRow() const;
    CaretPlace MoveCaretInHeader(TCaretMove move);
    CaretPlace MoveCaretInBody(TCaretMove move);

    std::optional<uint32_t> m_messageId; // of a sent message
    CLogMsgHeader m_header;
    CLogMsgBody m_body;
};

// The dashed line between older history and the conversation at hand.
class CLogSeparator : public CLogBlock {
public:
    void Layout(const RECT& place) override;
    void Draw(ILogPainter& painter) const override;
    void Select(POINT, POINT) override {}
    void ClearSelection() override {}
    void AppendSelectedText(std::u16string&) const override {}
    void AppendAllText(std::u16string&) const override {}
    CaretPlace PlaceCaret(POINT) override { return {}; }
    void ClearCaret() override {}
    CaretPlace MoveCaret(TCaretMove) override { return {}; }
    std::optional<int> Find(std::u16string_view, FindOptions) override { return std::nullopt; }
    void ResetFind() override {}
};
