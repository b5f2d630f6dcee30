#include "app/msgwnd/msg_wnd_settings.h"

#include <algorithm>

#include "app/services/built_in_services.h"
#include "app/ui/settings_lists.h"
#include "common/ui/hidpi.h"

namespace {

using Options = MsgWndOptions;

struct StoredOption {
    std::u16string_view key;
    OptionMember member;
};

const StoredOption kStoredOptions[] = {
    {u"MWShowNames", &Options::showNames},
    {u"MWShowTime", &Options::showTime},
    {u"MWMsgFromNewl", &Options::msgFromNewLine},
    {u"MWYourName", &Options::yourName},
    {u"MWHeadFont", &Options::headFont},
    {u"MWHead2Font", &Options::head2Font},
    {u"MWTextFont", &Options::textFont},
    {u"MWMaxLine", &Options::maxLine},
    {u"MWShowSB", &Options::showSendButton},
    {u"MWSendOnEnter", &Options::sendOnEnter},
    {u"MWEditFont", &Options::editFont},
    {u"MWSmiliesNum", &Options::smiliesNum},
    {u"MWDlgCompactMode", &Options::dlgCompactMode},
    {u"MWShowTB", &Options::showToolbar},
    {u"MWShowTBSmaily", &Options::showToolbarSmilies},
    {u"MWShowTBSend", &Options::showToolbarSend},
    {u"MWSendRepliesImmediately", &Options::sendRepliesImmediately},
    {u"MWRepliesInContextMenu", &Options::repliesInContextMenu},
    {u"MWReplies", &Options::replies},
    {u"MWCaretLeftRight", &Options::caretLeftRight},
    {u"MWCaretUpDown", &Options::caretUpDown},
    {u"MWVolumeForScroll", &Options::volumeForScroll},
    {u"MWLeftSK", &Options::leftSoftKey},
    {u"MWRightSK", &Options::rightSoftKey},
};

// A stored font: five 32-bit fields, eight bytes, and a terminated face name in a field of fixed length.
constexpr size_t kFontRecordSize = 92;
constexpr int kFaceNameUnits = 32;
constexpr int32_t LOGFONT::*kFontNumbers[] = {&LOGFONT::lfHeight, &LOGFONT::lfWidth, &LOGFONT::lfEscapement,
                                              &LOGFONT::lfOrientation, &LOGFONT::lfWeight};
constexpr uint8_t LOGFONT::*kFontBytes[] = {&LOGFONT::lfItalic,  &LOGFONT::lfUnderline,     &LOGFONT::lfStrikeOut,
                                            &LOGFONT::lfCharSet, &LOGFONT::lfOutPrecision,  &LOGFONT::lfClipPrecision,
                                            &LOGFONT::lfQuality, &LOGFONT::lfPitchAndFamily};

std::optional<LOGFONT> ParseFont(ByteSpan bytes)
{
    if (bytes.size() != kFontRecordSize)
        return std::nullopt;
    ByteReader in(bytes);
    LOGFONT font;
    for (const auto field : kFontNumbers)
        font.*field = in.U32LE();
    for (const auto field : kFontBytes)
        font.*field = in.U8();
    while (const char16_t unit = in.U16LE())
        font.lfFaceName += unit;
    return font;
}

Bytes SerializeFont(const LOGFONT& font)
{
    ByteWriter out;
    for (const auto field : kFontNumbers)
        out.U32LE(font.*field);
    for (const auto field : kFontBytes)
        out.U8(font.*field);
    for (const char16_t unit : CRyvString(font.lfFaceName).Left(kFaceNameUnits - 1))
        out.U16LE(unit);
    return out.Zeros(kFontRecordSize - out.Size()).Take();
}

// One key of the main window's section, by the type of its value.
class OptionKey {
public:
    OptionKey(Services::ISettingsService& settings, std::u16string_view key) : m_settings(settings), m_key(key) {}

    void Load(bool& value) const { Take(value, m_settings.GetInt8(kSection, m_key)); }
    void Load(SoftKeyAction& value) const { Take(value, m_settings.GetInt8(kSection, m_key)); }
    void Load(int& value) const { Take(value, m_settings.GetInt32(kSection, m_key)); }
    void Load(CRyvString& value) const { Take(value, m_settings.GetString(kSection, m_key)); }
    void Load(LOGFONT& value) const { Take(value, ParseFont(m_settings.GetData(kSection, m_key).value_or(Bytes{}))); }
    void Load(CRyvArray<CRyvString>& value) const { Take(value, LoadStringList(m_settings, kSection, m_key)); }

    void Save(bool value) const { m_settings.SetInt8(kSection, m_key, value); }
    void Save(SoftKeyAction value) const { m_settings.SetInt8(kSection, m_key, static_cast<uint8_t>(value)); }
    void Save(int value) const { m_settings.SetInt32(kSection, m_key, value); }
    void Save(const CRyvString& value) const { m_settings.SetString(kSection, m_key, value); }
    void Save(const LOGFONT& value) const { m_settings.SetData(kSection, m_key, SerializeFont(value)); }
    void Save(const CRyvArray<CRyvString>& value) const { SaveStringList(m_settings, kSection, m_key, value); }

private:
    static constexpr const RYV_GUID& kSection = Services::kMainWindowGuid;

    template <class Value, class Stored>
    static void Take(Value& value, const std::optional<Stored>& stored)
    {
        if (stored)
            value = static_cast<Value>(*stored);
    }

    Services::ISettingsService& m_settings;
    std::u16string_view m_key;
};

Font MakeFont(LOGFONT description)
{
    // No screen has room for more, and a damaged setting could overflow the scaling.
    constexpr int kTallest = 1000;
    const int height = std::clamp(description.lfHeight, -kTallest, kTallest);
    description.lfHeight = height < 0 ? -ScaleY(-height) : ScaleY(height);
    return Font(description);
}

} // namespace

LOGFONT DefaultChatFont(int height, int weight)
{
    constexpr uint8_t kDefaultCharSet = 1;
    return {.lfHeight = height, .lfWeight = weight, .lfCharSet = kDefaultCharSet, .lfFaceName = u"Tahoma"};
}

MsgWndOptions LoadMsgWndSettings()
{
    MsgWndOptions options;
    if (!g_SettingsService)
        return options;
    for (const StoredOption& option : kStoredOptions)
        std::visit([&](auto member) { OptionKey(*g_SettingsService, option.key).Load(options.*member); },
                   option.member);
    return options;
}

void SaveMsgWndSettings(const MsgWndOptions& options)
{
    if (!g_SettingsService)
        return;
    for (const StoredOption& option : kStoredOptions)
        std::visit([&](auto member) { OptionKey(*g_SettingsService, option.key).Save(options.*member); },
                   option.member);
}

CMsgWndSettings::CMsgWndSettings() : MsgWndOptions(LoadMsgWndSettings())
{
    MakeFonts();
}

CMsgWndSettings::~CMsgWndSettings()
{
    SaveMsgWndSettings(*this);
}

void CMsgWndSettings::MakeFonts()
{
    m_logFonts = {MakeFont(headFont), MakeFont(head2Font), MakeFont(textFont)};
    m_inputFont = MakeFont(editFont);
}
