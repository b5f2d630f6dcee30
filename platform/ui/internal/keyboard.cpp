/*
 * Turns Qt key events into window messages. A press goes to the hook, then to the keys of the
 * active frame, then to the window with the focus, and stops at the first that takes it; a release
 * goes straight to the focus. Controls may intercept a key before Qt gets it, while painted
 * windows get WM_KEYDOWN followed by a WM_CHAR for each UTF-16 unit.
 */
#include "platform/ui/internal/input.h"
#include "platform/ui/internal/key_codes.h"
#include "platform/ui/internal/window_stack.h"

#include <QKeyEvent>

#include <algorithm>

namespace platform::ui {
namespace {

std::function<bool(int)> g_keyboardHook;

// 0 for a key without a code of its own.
int VirtualKey(int qtKey)
{
    if ((qtKey >= '0' && qtKey <= '9') || (qtKey >= 'A' && qtKey <= 'Z'))
        return qtKey;
    const auto found = std::ranges::find(kKeyCodes, qtKey, &KeyCode::qtKey);
    return found == std::end(kKeyCodes) ? 0 : found->virtualKey;
}

std::u16string TypedText(const QKeyEvent& event, int key)
{
    // Qt can report control characters as the text of these keys, which must not arrive as typing.
    if (event.modifiers() & Qt::ControlModifier || key == VK_ESCAPE || key == VK_DELETE)
        return {};
    return key == VK_RETURN ? u"\r" : event.text().toStdU16String();
}

bool IsArrow(int key)
{
    // Relies on the codes running left, up, right, down without a gap.
    return key >= VK_LEFT && key <= VK_DOWN;
}

bool Claims(Window& window, int key)
{
    const LRESULT wanted = window.Send(WM_GETDLGCODE);
    if (!wanted)
        return window.WantsKey(key);
    // Any nonzero answer claims Return. Tab and the arrows need their own flag or
    // DLGC_WANTALLKEYS.
    return key == VK_RETURN || wanted & (DLGC_WANTALLKEYS | (key == VK_TAB ? DLGC_WANTTAB : DLGC_WANTARROWS));
}

bool HandleDialogKey(Window& dialog, Window& focus, int key)
{
    if (key == VK_ESCAPE) {
        dialog.Send(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0));
        return true;
    }
    if ((key != VK_TAB && key != VK_RETURN && !IsArrow(key)) || Claims(focus, key))
        return false;
    if (key == VK_RETURN)
        dialog.Send(WM_COMMAND, MAKEWPARAM(IDOK, 0));
    else
        dialog.Send(WM_NEXTDLGCTL, key == VK_TAB ? IsKeyDown(VK_SHIFT) : key == VK_LEFT || key == VK_UP);
    return true;
}

// The keys that belong to the frame, whichever of its windows has the focus.
bool HandleFrameKey(Window& frame, Window& focus, int key, bool repeated)
{
    if (key == VK_TSOFT1 || key == VK_TSOFT2) {
        // Repeats are swallowed, so holding the key presses the soft key once.
        if (!repeated)
            Screen::Get().PressSoftKey(key - VK_TSOFT1);
        return true;
    }
    if (key == VK_ESCAPE && Screen::Get().HasBalloon()) {
        Screen::Get().ShowBalloon(nullptr);
        return true;
    }
    if (key == VK_APPS) {
        focus.RequestContextMenu(std::nullopt);
        return true;
    }
    return frame.IsDialog() && HandleDialogKey(frame, focus, key);
}

void PressInControl(Window& control, QKeyEvent& event, int key)
{
    if (key && control.Intercepts(WM_KEYDOWN, key))
        return;
    bool taken = false;
    // Every unit is offered, even after one was taken; a single taken unit keeps the whole event
    // from Qt.
    for (const char16_t unit : TypedText(event, key))
        taken |= control.Intercepts(WM_CHAR, unit);
    // An interceptor may have moved the focus, and Qt would then type the key into another widget.
    if (!taken && WindowStack::Get().Focus() == &control)
        PassToQt(event);
}

void PressInCanvas(Window& canvas, const QKeyEvent& event, int key)
{
    const std::u16string text =
        event.matches(QKeySequence::Paste) ? std::u16string{kPasteCharacter} : TypedText(event, key);
    if (key || !text.empty())
        canvas.Send(WM_KEYDOWN, key);
    // The handler of WM_KEYDOWN may have moved the focus; the characters must not follow to a
    // window that lost it.
    if (WindowStack::Get().Focus() != &canvas)
        return;
    for (const char16_t unit : text)
        canvas.Send(WM_CHAR, unit);
}

} // namespace

void RouteKey(QKeyEvent& event)
{
    Window* const active = WindowStack::Get().Active();
    Window* const focus = WindowStack::Get().Focus();
    if (!active || !focus)
        return;
    const int key = VirtualKey(event.key());

    if (event.type() == QEvent::KeyRelease) {
        if (focus->IsControl())
            PassToQt(event);
        else if (key && !event.isAutoRepeat())
            focus->Send(WM_KEYUP, key);
        return;
    }

    // Calls a copy, because the hook may replace itself through SetKeyboardHook while it runs.
    if (g_keyboardHook && std::function{g_keyboardHook}(key))
        return;
    if (active->IsFrame() && HandleFrameKey(*active, *focus, key, event.isAutoRepeat()))
        return;
    if (focus->IsControl())
        PressInControl(*focus, event, key);
    else
        PressInCanvas(*focus, event, key);
}

} // namespace platform::ui

void SetKeyboardHook(std::function<bool(int virtualKey)> hook)
{
    platform::ui::g_keyboardHook = std::move(hook);
}
