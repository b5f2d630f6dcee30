#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include "app/msgwnd/log/log_host.h"
#include "app/ui/text_id.h"
#include "common/array.h"
#include "common/string.h"
#include "platform/ui/font.h"

// A stored value may be none of these; such a key has no caption and does nothing.
enum class SoftKeyAction : uint8_t { Send = 0, Smilies = 1, Menu = 2, Minimize = 3, Close = 4 };

inline constexpr TextId kSoftKeyCaptions[] = {TextId::Send, TextId::Smilies, TextId::Menu, TextId::Minimize,
                                              TextId::Close};

// Heights are pixels at 96 dots per inch.
LOGFONT DefaultChatFont(int height, int weight);

// The stored options of the message window, with their defaults.
struct MsgWndOptions : LogFormat {
    CRyvString yourName = u"I";
    LOGFONT headFont = DefaultChatFont(12, FW_BOLD);
    LOGFONT head2Font = DefaultChatFont(12, FW_NORMAL);
    LOGFONT textFont = DefaultChatFont(14, FW_NORMAL);

    int maxLine = 3;
    bool showSendButton = true;
    bool sendOnEnter = true;
    LOGFONT editFont = textFont;

    int smiliesNum = 10;
    bool dlgCompactMode = false;
    bool showToolbar = true;
    bool showToolbarSmilies = true;
    bool showToolbarSend = false;

    bool sendRepliesImmediately = false;
    bool repliesInContextMenu = true;
    CRyvArray<CRyvString> replies{u"Привет", u"Как дела?", u"Пока"};

    bool caretLeftRight = true;
    bool caretUpDown = true;
    bool volumeForScroll = true;
    SoftKeyAction leftSoftKey = SoftKeyAction::Minimize;
    SoftKeyAction rightSoftKey = SoftKeyAction::Menu;

    bool operator==(const MsgWndOptions&) const = default;
};

// For the tables that tie the options to their keys and to their controls.
using OptionMember =
    std::variant<bool MsgWndOptions::*, int MsgWndOptions::*, SoftKeyAction MsgWndOptions::*,
                 CRyvString MsgWndOptions::*, LOGFONT MsgWndOptions::*, CRyvArray<CRyvString> MsgWndOptions::*>;

// A missing key, or a missing settings service, leaves the default.
MsgWndOptions LoadMsgWndSettings();
void SaveMsgWndSettings(const MsgWndOptions& options);

// The options in force and the fonts made from them. The message window has the one record, which is loaded with it
// and saved when it goes; everything in that window refers to it. Main thread only.
class CMsgWndSettings : public MsgWndOptions {
public:
    CMsgWndSettings();
    ~CMsgWndSettings();
    CMsgWndSettings(const CMsgWndSettings&) = delete;
    CMsgWndSettings& operator=(const CMsgWndSettings&) = delete;

    // After a font option has changed.
    void MakeFonts();
    const Font& GetFont(LogFont font) const { return m_logFonts[static_cast<int>(font)]; }
    const Font& GetInputFont() const { return m_inputFont; }

private:
    std::array<Font, 3> m_logFonts; // by LogFont
    Font m_inputFont;
};

enum class MsgWndChange { Formatting = 0, Editor = 1, Toolbar = 2, Replies = 3, SoftKeys = 4 };

// Told after the record has been edited in place.
class IMsgWndSettingsListener {
public:
    virtual void OnMsgWndSettingsChanged(MsgWndChange change) = 0;

protected:
    ~IMsgWndSettingsListener() = default;
};
