/*
 * Implements the single-line edit on a QLineEdit and the multi-line one on a QPlainTextEdit, over
 * a shared base that handles texts, messages and reports. The base keeps a copy of the text that
 * the program set and returns it until the widget reports another change; after that the text is
 * read from the widget. Both ways end in EN_CHANGE to the parent. The views at the end work on the
 * Qt widget directly, except for counting lines, which needs the control's window.
 */
#include "platform/ui/controls/control_window.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace platform::ui {
namespace {

bool IsDigits(const QString& text)
{
    // Digits of other scripts do not count. An empty text passes, so a numeric field can be
    // cleared.
    return std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

class DigitsOnly : public QValidator {
public:
    using QValidator::QValidator;

    // Invalid makes Qt refuse the input at once, so a letter never shows up in the field.
    State validate(QString& text, int&) const override { return IsDigits(text) ? Acceptable : Invalid; }
};

// What both kinds of edit share. Qt tidies the text that it is given, so until the user changes it, the program
// gets its own copy back.
template <class QtWidget>
class EditBase : public ControlOf<QtWidget> {
public:
    void SetText(std::u16string_view text) override
    {
        // The flag silences textChanged while the widget is filled. Otherwise that signal would
        // drop the stored copy and report the change a second time.
        m_setting = true;
        ShowText(ToQt(text));
        m_setting = false;
        m_untouched = text;
        // Comes last, so that a parent that calls GetText in its handler gets the new text. It is
        // sent even when the text is the same as before.
        this->Notify(EN_CHANGE);
    }

    std::u16string GetText() const override { return m_untouched ? *m_untouched : EditedText().toStdU16String(); }

protected:
    EditBase(WindowStyle style, int id) : ControlOf<QtWidget>(style, id)
    {
        this->Native().setReadOnly(style & ES_READONLY);
        QObject::connect(&this->Native(), &QtWidget::textChanged, &this->Native(), [this] {
            if (m_setting)
                return;
            // Dropped before the report, or the parent would read the old text.
            m_untouched.reset();
            this->Notify(EN_CHANGE);
        });
    }

    virtual void ShowText(const QString& text) = 0;
    virtual QString EditedText() const = 0;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
            this->Notify(message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
        else if (message == WM_CHAR && wParam == kPasteCharacter)
            this->Native().paste();
        else if (message == WM_CHAR)
            Type(static_cast<char16_t>(wParam));
        return 0;
    }

    void Type(char16_t unit)
    {
        // A character outside the basic plane arrives as two messages. The first half waits in
        // m_typed, and the second sends both in one key press, so the widget never gets half a
        // character.
        m_typed += QChar{unit};
        if (QChar::isHighSurrogate(unit))
            return;
        // Return and Backspace need their key codes to act as commands; for the rest the widget
        // goes by the text of the event.
        const int key = unit == u'\r' ? Qt::Key_Return : unit == u'\b' ? Qt::Key_Backspace : Qt::Key_unknown;
        // The exchange empties m_typed before the event goes out, so a character sent from within
        // an EN_CHANGE handler starts afresh.
        QKeyEvent press{QEvent::KeyPress, key, Qt::NoModifier, std::exchange(m_typed, {})};
        QCoreApplication::sendEvent(&this->Widget(), &press);
    }

    std::optional<std::u16string> m_untouched;
    bool m_setting = false;
    QString m_typed; // The first half of a surrogate pair.
};

class EditWindow : public EditBase<QLineEdit> {
public:
    EditWindow(WindowStyle style, int id) : EditBase(style, id)
    {
        // Qt's own limit is 32767 characters, and longer texts would be cut.
        Native().setMaxLength(std::numeric_limits<int>::max());
        if (Has(ES_PASSWORD))
            Native().setEchoMode(QLineEdit::Password);
        // The widget is the validator's parent and deletes it.
        if (Has(ES_NUMBER))
            Native().setValidator(new DigitsOnly{&Native()});
    }

    bool WantsKey(int virtualKey) const override { return virtualKey == VK_LEFT || virtualKey == VK_RIGHT; }

private:
    void ShowText(const QString& text) override
    {
        Native().setText(text);
        // setText leaves the cursor at the end, which would show the tail of a long text. Where
        // the user is typing, the cursor is left there.
        if (GetFocus() != Handle())
            Native().setCursorPosition(0);
    }

    QString EditedText() const override { return Native().text(); }
};

class MultiLineEditWindow : public EditBase<QPlainTextEdit> {
public:
    MultiLineEditWindow(WindowStyle style, int id) : EditBase(style, id)
    {
        Native().setFrameShape(QFrame::StyledPanel);
        Native().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Native().setTabChangesFocus(true);
        Native().document()->setDocumentMargin(Px(2));
    }

    int HeightFor(int, int lines) const override
    {
        // Three lines of a font 16 high with a leading of 1 take 51, plus Px(8) for what surrounds
        // the text.
        return lines * (GetFont().Height() + GetFont().ExternalLeading()) + Px(8);
    }

    bool WantsKey(int virtualKey) const override
    {
        // A read-only edit has no use for Return and lets it go, as both kinds do with Tab here.
        return virtualKey == VK_RETURN ? !Native().isReadOnly() : virtualKey != VK_TAB;
    }

    bool CanScroll() const override { return Native().verticalScrollBar()->maximum() > 0; }

    // Qt lays out only what it shows, and nothing while the edit is hidden.
    int CountLines() const
    {
        const QTextDocument& document = *Native().document();
        // A bar that is always on takes its room even while the edit is hidden, when isVisible()
        // would say no.
        const bool hasBar =
            Native().verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn || Native().verticalScrollBar()->isVisible();
        // Frame and document margin count on both sides. If Px changes nothing, a width of 200
        // leaves 200 - 2 * (1 + 2) = 194, and a bar of 16 makes it 178.
        const qreal width = Placement().Width() - 2 * (Px(1) + document.documentMargin()) -
                            (hasBar ? GetSystemMetrics(SM_CXVSCROLL) : 0);
        int count = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            QTextLayout layout{block.text(), Native().font()};
            layout.setTextOption(document.defaultTextOption());
            layout.beginLayout();
            // Each line must get its width before the next is made, since that decides where the
            // next one begins.
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(width);
            layout.endLayout();
            // An empty paragraph is a line too.
            count += std::max(layout.lineCount(), 1);
        }
        return count;
    }

private:
    void ShowText(const QString& text) override { Native().setPlainText(text); }

    QString EditedText() const override
    {
        // The raw text keeps no-break spaces, which toPlainText would turn into ordinary ones. Its
        // separators become CR LF, so "a" above "b" gives four units.
        QString text = Native().document()->toRawText();
        return text.replace(QChar::ParagraphSeparator, "\r\n").replace(QChar::LineSeparator, "\r\n");
    }
};

bool CaretCanMove(HWND handle, QTextCursor::MoveOperation direction)
{
    const auto* edit = WidgetOf<QPlainTextEdit>(handle);
    // textCursor() returns a copy, so trying the move leaves the real caret alone. With no such
    // edit the answer is false, and the four IsCaret questions built on this then say true.
    return edit && edit->textCursor().movePosition(direction, QTextCursor::KeepAnchor);
}

void MoveCaret(HWND handle, QTextCursor::MoveOperation place, bool keepAnchor)
{
    if (auto* edit = WidgetOf<QPlainTextEdit>(handle))
        edit->moveCursor(place, keepAnchor ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
}

} // namespace

std::unique_ptr<ControlWindow> MakeEdit(WindowStyle style, int id)
{
    return std::make_unique<EditWindow>(style, id);
}

std::unique_ptr<ControlWindow> MakeMultiLineEdit(WindowStyle style, int id)
{
    return std::make_unique<MultiLineEditWindow>(style, id);
}

} // namespace platform::ui

using namespace platform::ui;

void Edit::SetNumber(uint32_t number) const
{
    SetText(QString::number(number).toStdU16String());
}

std::optional<uint32_t> Edit::GetNumber() const
{
    const QString text = ToQt(GetText()).trimmed();
    bool fits = false;
    const uint32_t number = text.toUInt(&fits);
    // " 42 " gives 42. 4294967296 is one too large, and an empty text fails in toUInt although
    // IsDigits lets it pass. IsDigits keeps out other spellings, such as a leading sign.
    return fits && IsDigits(text) ? std::optional{number} : std::nullopt;
}

void Edit::SetReadOnly(bool readOnly) const
{
    if (auto* line = WidgetOf<QLineEdit>(m_window))
        line->setReadOnly(readOnly);
    else if (auto* lines = WidgetOf<QPlainTextEdit>(m_window))
        lines->setReadOnly(readOnly);
}

void Edit::SetLimit(int maxLength) const
{
    if (auto* edit = WidgetOf<QLineEdit>(m_window))
        edit->setMaxLength(maxLength);
}

void Edit::SetMasked(bool masked) const
{
    if (auto* edit = WidgetOf<QLineEdit>(m_window))
        edit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

int MultiLineEdit::GetLineCount() const
{
    const auto* edit = Window::FindAs<MultiLineEditWindow>(m_window);
    return edit ? edit->CountLines() : 1;
}

void MultiLineEdit::ShowScrollBar(bool show) const
{
    // False hides the bar even when the text overflows. Either choice changes the width that
    // CountLines works with.
    if (auto* edit = WidgetOf<QPlainTextEdit>(m_window))
        edit->setVerticalScrollBarPolicy(show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

bool MultiLineEdit::HasSelection() const
{
    const auto* edit = WidgetOf<QPlainTextEdit>(m_window);
    return edit && edit->textCursor().hasSelection();
}

void MultiLineEdit::ReplaceSelection(std::u16string_view text) const
{
    if (auto* edit = WidgetOf<QPlainTextEdit>(m_window)) {
        // To the base this is a change like the user's: the stored copy is dropped and EN_CHANGE
        // is sent.
        edit->insertPlainText(ToQt(text));
        edit->ensureCursorVisible();
    }
}

void MultiLineEdit::Cut() const
{
    if (auto* edit = WidgetOf<QPlainTextEdit>(m_window))
        edit->cut();
}

void MultiLineEdit::Copy() const
{
    if (auto* edit = WidgetOf<QPlainTextEdit>(m_window))
        edit->copy();
}

void MultiLineEdit::Paste() const
{
    if (auto* edit = WidgetOf<QPlainTextEdit>(m_window))
        edit->paste();
}

bool MultiLineEdit::IsCaretAtStart() const
{
    return !CaretCanMove(m_window, QTextCursor::PreviousCharacter);
}

bool MultiLineEdit::IsCaretAtEnd() const
{
    return !CaretCanMove(m_window, QTextCursor::NextCharacter);
}

bool MultiLineEdit::IsCaretOnFirstLine() const
{
    // Up and Down go by lines as they are shown, so in a wrapped paragraph only its top row can be
    // the first line.
    return !CaretCanMove(m_window, QTextCursor::Up);
}

bool MultiLineEdit::IsCaretOnLastLine() const
{
    return !CaretCanMove(m_window, QTextCursor::Down);
}

void MultiLineEdit::MoveCaretToStart(bool keepAnchor) const
{
    MoveCaret(m_window, QTextCursor::Start, keepAnchor);
}

void MultiLineEdit::MoveCaretToEnd(bool keepAnchor) const
{
    MoveCaret(m_window, QTextCursor::End, keepAnchor);
}
