/*
 * Answers a log's measuring calls with fixed sizes and records the text, icons and links it is
 * given in public members for a test to read. Those records grow until the test clears them, while
 * a smiley's place leaves its list when the smiley is destroyed.
 */
#pragma once

#include <list>
#include <string>
#include <vector>

#include "app/msgwnd/log/log_host.h"
#include "platform/unicode.h"

// A log's window without a window: every character is 10 px wide, and a smiley 18 x 23.
class FakeLogHost : public ILogHost, public ILogPainter {
public:
    struct Drawn {
        std::u16string text;
        POINT at;
        SkinColorIndex color;
    };

    LogTextExtents Measure(LogFont font, std::u16string_view text) override
    {
        LogTextExtents extents{{0}, font == LogFont::Text ? 14 : 12};
        int x = 0;
        // Widths are running totals with an entry for each code unit: after the leading 0, "ab"
        // adds 10 and 20. A carriage return or low surrogate repeats the total, so a surrogate
        // pair is 10 wide.
        for (const char16_t c : text)
            extents.widths.push_back(x += c == u'\r' || platform::IsLowSurrogate(c) ? 0 : 10);
        return extents;
    }

    int GetSmileyLimit() const override { return smileyLimit; }
    int GetSmileyCount() const override { return std::ssize(m_codes); }
    // The index is not checked: only 0 and 1 are valid with the codes below.
    const CRyvArray<CRyvString>& GetSmileyCodes(int smiley) const override { return m_codes[smiley]; }
    std::unique_ptr<ILogSmileyWnd> CreateSmiley(int) override { return std::make_unique<Smiley>(smilies); }
    void OpenLink(std::u16string_view address) override { opened.emplace_back(address); }

    RECT GetVisibleRect() const override { return visible; }
    void DrawIcon(int image, const RECT&, bool) override { icons.push_back(image); }
    void Fill(const RECT&, SkinColorIndex) override {}
    void DrawDashes(int, int, int, SkinColorIndex) override {}
    void DrawText(POINT at, std::u16string_view text, LogFont, SkinColorIndex color) override
    {
        drawn.push_back({std::u16string(text), at, color});
    }

    int smileyLimit = 10;
    RECT visible{0, 0, 1000, 100'000};
    std::list<POINT> smilies; // where the living ones are, oldest first
    std::vector<std::u16string> opened;
    std::vector<Drawn> drawn;
    std::vector<int> icons;

private:
    class Smiley : public ILogSmileyWnd {
    public:
        // A list keeps this iterator valid while other smilies come and go. The host must outlive
        // its smilies, whose destructors erase from its list.
        explicit Smiley(std::list<POINT>& all) : m_all(all), m_place(all.emplace(all.end())) {}
        ~Smiley() override { m_all.erase(m_place); }
        SIZE GetSize() const override { return {18, 23}; }
        void MoveTo(POINT client) override { *m_place = client; }

    private:
        std::list<POINT>& m_all;
        std::list<POINT>::iterator m_place;
    };

    std::vector<CRyvArray<CRyvString>> m_codes{{u":)", u":-)"}, {u";)"}};
};
