#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/ui/skin_colors.h"
#include "common/array.h"
#include "common/string.h"
#include "platform/ui/types.h"

enum class LogFont { Header, Time, Text };

// How a message is set: what its header shows, and where its text begins.
struct LogFormat {
    bool showNames = true;
    bool showTime = false;
    bool msgFromNewLine = false;

    bool operator==(const LogFormat&) const = default;
};

struct LogTextExtents {
    std::vector<int> widths; // of every prefix, from the empty one to the whole text
    int height = 0;
};

// The animated picture of one smiley in the log. Destroying it takes it off the screen.
class ILogSmileyWnd {
public:
    virtual ~ILogSmileyWnd() = default;
    virtual SIZE GetSize() const = 0;
    virtual void MoveTo(POINT client) = 0;
};

// All that a log's document needs of the window that shows it.
class ILogHost {
public:
    virtual LogTextExtents Measure(LogFont font, std::u16string_view text) = 0;

    // How many smilies the whole log may show as pictures; 0 where it shows none.
    virtual int GetSmileyLimit() const = 0;
    virtual int GetSmileyCount() const = 0;
    virtual const CRyvArray<CRyvString>& GetSmileyCodes(int smiley) const = 0;
    virtual std::unique_ptr<ILogSmileyWnd> CreateSmiley(int smiley) = 0;

    virtual void OpenLink(std::u16string_view address) = 0;

protected:
    ~ILogHost() = default;
};

// The surface that a log draws on. Everything is in document coordinates.
class ILogPainter {
public:
    virtual RECT GetVisibleRect() const = 0;
    virtual void DrawIcon(int image, const RECT& box, bool faded) = 0;
    virtual void DrawText(POINT at, std::u16string_view text, LogFont font, SkinColorIndex color) = 0;
    virtual void Fill(const RECT& box, SkinColorIndex color) = 0;
    virtual void DrawDashes(int left, int right, int y, SkinColorIndex color) = 0;

protected:
    ~ILogPainter() = default;
};

// What the entries of one document share.
struct LogContext {
    ILogHost& host;
    LogFormat format;
    // Changes with the format or the fonts. Measuring is the costly part of a layout, so a block measures again only
    // when this differs from the value it last saw, and not for a new width.
    unsigned styleStamp = 1;
};
