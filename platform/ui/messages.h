#pragma once

#include "platform/ui/types.h"

#include <cstdint>

using UINT = unsigned;
using WPARAM = uint64_t;
using LPARAM = int64_t;
using LRESULT = int64_t;

class DC;

// Window messages. The window base classes decode most of them; the rest arrive in OnMessage.
enum : UINT {
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,          // The children still exist.
    WM_SIZE = 0x0005,             // The client area changed its size.
    WM_ACTIVATE = 0x0006,         // wParam: WA_ACTIVE or WA_INACTIVE. Top-level windows only.
    WM_SETFOCUS = 0x0007,         // wParam: the window that lost the focus.
    WM_KILLFOCUS = 0x0008,        // wParam: the window that gains it.
    WM_PAINT = 0x000F,            // lParam: DC.
    WM_CLOSE = 0x0010,            // Only the program sends it: the desktop's close button minimises.
    WM_CTLCOLOR = 0x0019,         // lParam: CTLCOLOR.
    WM_SETTINGCHANGE = 0x001A,    // wParam: SETTINGCHANGE_RESET. Frames and popups only.
    WM_NEXTDLGCTL = 0x0028,       // wParam: 0 next, 1 previous. A dialog that leaves the focus alone gets it moved.
    WM_DRAWITEM = 0x002B,         // lParam: DRAWITEMSTRUCT.
    WM_MEASUREITEM = 0x002C,      // lParam: MEASUREITEMSTRUCT.
    WM_WINDOWPOSCHANGED = 0x0047, // lParam: WINDOWPOS.
    WM_NOTIFY = 0x004E,           // lParam: NMHDR.
    WM_CONTEXTMENU = 0x007B,      // lParam: a point of the screen. See SHRecognizeGesture.
    WM_GETDLGCODE = 0x0087,       // Answer: the DLGC_ flags.
    WM_KEYDOWN = 0x0100,          // wParam: a VK_ code; letters and digits are their upper-case characters.
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,       // wParam: one UTF-16 unit. Enter is '\r'. With Ctrl, only kPasteCharacter.
    WM_INITDIALOG = 0x0110, // A dialog's WM_CREATE; its controls exist and are laid out.
    WM_COMMAND = 0x0111,    // wParam: MAKEWPARAM(id, notification code); lParam: the control.
    WM_TIMER = 0x0113,      // wParam: the timer's id.
    WM_VSCROLL = 0x0115,    // wParam: an SB_ code; lParam: the thumb's position. The wheel sends line steps.
    WM_MOUSEMOVE = 0x0200,  // wParam: MK_LBUTTON while the stylus is down; lParam: a point of the client area.
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203, // In place of the second WM_LBUTTONDOWN, with CS_DBLCLKS only.
    WM_USER = 0x0400,
};

// What the paste keys type in a painted window, so that one which hands its characters to an edit hands this on too.
inline constexpr char16_t kPasteCharacter = 0x16;

enum : WPARAM { WA_INACTIVE = 0, WA_ACTIVE = 1 };
enum : WPARAM { SETTINGCHANGE_RESET = 0x3002 }; // The screen has a new size, and the window has followed.
enum : UINT { MK_LBUTTON = 1 };

enum : WPARAM { SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBPOSITION, SB_THUMBTRACK, SB_TOP, SB_BOTTOM };

// The keys that a window inside a dialog wants for itself. Any of them also claims Enter; Esc always cancels.
enum : LRESULT { DLGC_WANTARROWS = 1, DLGC_WANTTAB = 2, DLGC_WANTALLKEYS = 4, DLGC_WANTCHARS = 0x80 };

enum : int {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D, // The Menu key.
    VK_TSOFT1 = 0x70,
    VK_TSOFT2 = 0x71,
    VK_TVOLUMEUP = 0x75,
    VK_TVOLUMEDOWN = 0x76,
};

// Commands that every dialog gets: from Enter or the title strip's OK, and from Esc or its X.
enum : int { IDOK = 1, IDCANCEL = 2 };

// Notification codes of WM_COMMAND.
enum : int {
    BN_CLICKED = 0,
    CBN_SELCHANGE = 1, // The user chose an entry.
    BN_SETFOCUS = 6,
    BN_KILLFOCUS = 7,
    EN_SETFOCUS = 0x100,
    EN_KILLFOCUS = 0x200,
    EN_CHANGE = 0x300,      // The user or the program changed an edit's text.
    TBN_POSCHANGED = 0x500, // The user moved a track bar.
};

// Notification codes of WM_NOTIFY, all from list views.
enum : int {
    LVN_ITEMCHANGED = 1, // A row gained or lost the selection, by the user or the program.
    LVN_ITEMACTIVATE,    // Enter or a double tap on a row.
    GN_CONTEXTMENU = 1000,
};

struct NMHDR {
    HWND hwndFrom;
    int idFrom = 0;
    int code = 0;
    int item = -1;         // The row; for GN_CONTEXTMENU the one under the point, or -1.
    bool selected = false; // LVN_ITEMCHANGED: the row's new state.
    POINT point;           // GN_CONTEXTMENU: on the screen.
};

struct WINDOWPOS {
    bool sized = false; // The client area has a new size; a scroll bar that comes or goes does that too.
    bool shown = false;
    bool hidden = false;
};

// One row of a list view with LVS_OWNERDRAWFIXED. The list's background is already drawn.
struct DRAWITEMSTRUCT {
    DC& dc;
    int controlId = 0;
    int item = 0;
    uint64_t itemData = 0;
    RECT rect;
    bool selected = false;
    bool focused = false; // The list has the focus.
};

struct MEASUREITEMSTRUCT {
    int controlId = 0;
    int itemHeight = 0; // Preset to a line of text with room for an icon.
};

constexpr WPARAM MAKEWPARAM(int low, int high)
{
    return WPARAM{static_cast<uint16_t>(low)} | WPARAM{static_cast<uint16_t>(high)} << 16;
}
constexpr int LOWORD(WPARAM value)
{
    return static_cast<uint16_t>(value);
}
constexpr int HIWORD(WPARAM value)
{
    return static_cast<uint16_t>(value >> 16);
}

// Points, windows and records on their way through a message parameter.
constexpr LPARAM ToParam(POINT point)
{
    return static_cast<LPARAM>(uint64_t{static_cast<uint32_t>(point.y)} << 32 | static_cast<uint32_t>(point.x));
}
constexpr POINT PointFromParam(LPARAM param)
{
    return {static_cast<int32_t>(param), static_cast<int32_t>(param >> 32)};
}
constexpr LPARAM ToParam(HWND window)
{
    return static_cast<LPARAM>(window.Value());
}
constexpr HWND WindowFromParam(uint64_t param)
{
    return HWND{param};
}
template <typename Record>
LPARAM RecordToParam(Record& record)
{
    return reinterpret_cast<LPARAM>(&record);
}
template <typename Record>
Record& RecordFromParam(LPARAM param)
{
    return *reinterpret_cast<Record*>(param);
}
