#include "platform/ui/font.h"

#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/theme.h"
#include "platform/unicode.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <map>

using namespace platform::ui;

namespace {

constexpr std::u16string_view kSystemFaceAlias = u"Tahoma";
constexpr int kMaxFontHeight = 500;
// A run that needs shaping is measured prefix by prefix, so its length is kept bounded.
constexpr size_t kMaxShapedRun = 24;
// No line holds more, unless it is a pile of marks, and the time to shape that grows with its square.
constexpr size_t kMaxShapedText = 2000;
constexpr size_t kMaxKnownClusters = 8192;

std::unique_ptr<Font::Impl> g_systemFont;

const QString& SystemFamily()
{
    static const QString family = [] {
        // Compact faces with Cyrillic, whose cells are little higher than their characters.
        for (const char* name : {"Roboto", "Liberation Sans", "DejaVu Sans"}) {
            if (QFontDatabase::hasFamily(name))
                return QString{name};
        }
        return QGuiApplication::font().family();
    }();
    return family;
}

// Without kerning and ligatures a text is as wide as its characters together, wherever it is cut.
QFont PlainFont(const QString& family, int pixelSize)
{
    QFont font{family};
    // Left to itself, Qt finds the outline emoji of an ordinary face first.
    font.setFamilies({family, "Noto Color Emoji"});
    font.setPixelSize(std::max(pixelSize, 1));
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont WithShaping(QFont font)
{
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

int PixelSizeForCell(const QString& family, int cellHeight)
{
    constexpr int kSampleSize = 200;
    // Some faces keep room above for stacked accents; their letters would come out a size too small.
    constexpr qreal kRoomiestCell = 1.2;
    static std::map<QString, qreal> cellRatios;
    auto [entry, isNew] = cellRatios.try_emplace(family);
    if (isNew)
        entry->second =
            std::clamp(QFontMetricsF{PlainFont(family, kSampleSize)}.height() / kSampleSize, 1.0, kRoomiestCell);
    return qRound(cellHeight / entry->second);
}

bool IsLineBreak(char16_t unit)
{
    return unit == u'\r' || unit == u'\n';
}

// Whether the character looks the same whatever stands beside it.
bool IsIndependent(char16_t unit)
{
    if (unit < 0x80)
        return true;
    const QChar c{unit};
    if (c.isSurrogate() || c.isMark() || c.category() == QChar::Other_Format)
        return false;
    switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Cyrillic:
    case QChar::Script_Greek:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana: return true;
    default: return false;
    }
}

bool StandsAlone(std::u16string_view text, size_t at)
{
    return IsIndependent(text[at]) && (at + 1 == text.size() || !QChar::isMark(text[at + 1]));
}

// An emoji, or a letter of a script that does not join: only its own marks and modifiers change its look.
bool StartsCluster(std::u16string_view text, size_t at)
{
    return IsIndependent(text[at]) || QChar::script(platform::NextCodePoint(text, at)) == QChar::Script_Common;
}

std::u16string_view FirstCluster(std::u16string_view text)
{
    text = text.substr(0, kMaxShapedRun);
    QTextBoundaryFinder boundaries{QTextBoundaryFinder::Grapheme, QStringView{text}};
    return text.substr(0, boundaries.toNextBoundary());
}

// Calls back with the width of the text so far after each of its units.
template <class Sink>
void Measure(Font::Impl& font, std::u16string_view text, Sink sink)
{
    qreal x = 0;
    for (size_t at = 0; at < text.size();) {
        if (StandsAlone(text, at)) {
            sink(x += font.Advance(text[at++]));
            continue;
        }
        if (StartsCluster(text, at) || QChar::isMark(text[at])) {
            const std::u16string_view cluster = FirstCluster(text.substr(at));
            x += font.Advance(cluster);
            for (const size_t end = at + cluster.size(); at < end; ++at)
                sink(x);
            continue;
        }
        const size_t start = at;
        qreal runWidth = 0;
        do {
            const size_t first = at;
            platform::NextCodePoint(text, at);
            runWidth =
                std::max(runWidth, font.shapedMetrics.horizontalAdvance(Printable(text.substr(start, at - start))));
            for (size_t unit = first; unit < at; ++unit)
                sink(x + runWidth);
        } while (at < text.size() && at - start < kMaxShapedRun && !StartsCluster(text, at));
        x += runWidth;
    }
}

} // namespace

QString platform::ui::Printable(std::u16string_view text)
{
    QString result;
    result.reserve(text.size());
    for (const char16_t unit : text) {
        const bool isControl = unit < 0x20 || unit == QChar::LineSeparator || unit == QChar::ParagraphSeparator;
        if (!IsLineBreak(unit))
            result += QChar{isControl ? u' ' : unit};
    }
    return result;
}

void platform::ui::ReleaseFonts()
{
    g_systemFont.reset();
}

Font::Impl::Impl(const QFont& qtFont, int cellHeight)
    : font(qtFont), metrics(qtFont), shapedFont(WithShaping(qtFont)), shapedMetrics(shapedFont),
      height(cellHeight ? cellHeight : qRound(metrics.height())), baseline(height - qRound(metrics.descent()))
{
}

qreal Font::Impl::Advance(char16_t unit)
{
    auto [entry, isNew] = advances.try_emplace(unit);
    if (isNew)
        entry->second = metrics.horizontalAdvance(Printable({&unit, 1}));
    return entry->second;
}

// Qt decodes an emoji's picture each time that it is asked for its width.
qreal Font::Impl::Advance(std::u16string_view cluster)
{
    if (clusterAdvances.size() >= kMaxKnownClusters)
        clusterAdvances.clear();
    auto [entry, isNew] = clusterAdvances.try_emplace(Printable(cluster));
    if (isNew)
        entry->second = shapedMetrics.horizontalAdvance(entry->first);
    return entry->second;
}

const QFont& Font::Impl::FontFor(std::u16string_view text) const
{
    return text.size() > kMaxShapedText || std::ranges::all_of(text, IsIndependent) ? font : shapedFont;
}

Font::Font(const LOGFONT& description)
{
    const QString face = ToQt(description.lfFaceName);
    const QString& family = !face.isEmpty() && QFontDatabase::hasFamily(face) ? face : SystemFamily();
    const int height = std::clamp(description.lfHeight, -kMaxFontHeight, kMaxFontHeight);
    const int pixelSize = height > 0 ? PixelSizeForCell(family, height) : height < 0 ? -height : Px(kSystemFontPixels);

    QFont font = PlainFont(family, pixelSize);
    font.setBold(description.lfWeight >= 600);
    font.setItalic(description.lfItalic);
    font.setUnderline(description.lfUnderline);
    font.setStrikeOut(description.lfStrikeOut);
    m_impl = std::make_shared<Impl>(font, std::max(height, 0));
}

Font::Impl& Font::Native() const
{
    if (m_impl)
        return *m_impl;
    if (!g_systemFont)
        g_systemFont = std::make_unique<Impl>(PlainFont(SystemFamily(), Px(kSystemFontPixels)), 0);
    return *g_systemFont;
}

int Font::Height() const
{
    return Native().height;
}

int Font::ExternalLeading() const
{
    // What an edit puts between lines, beyond the cell.
    const Impl& font = Native();
    const qreal lineSpacing = std::max(font.metrics.height(), font.metrics.lineSpacing());
    return std::max(static_cast<int>(std::ceil(lineSpacing)) - font.height, 0);
}

SIZE Font::GetTextExtent(std::u16string_view text) const
{
    qreal width = 0;
    Measure(Native(), text, [&](qreal x) { width = x; });
    return {qRound(width), Height()};
}

std::vector<int> Font::GetPrefixExtents(std::u16string_view text) const
{
    std::vector<int> extents;
    extents.reserve(text.size() + 1);
    extents.push_back(0);
    Measure(Native(), text, [&](qreal x) { extents.push_back(qRound(x)); });
    return extents;
}

std::vector<std::u16string> EnumFontFamilies()
{
    std::vector<std::u16string> families;
    for (const QString& family : QFontDatabase::families())
        families.push_back(family.toStdU16String());
    if (std::ranges::find(families, kSystemFaceAlias) == families.end())
        families.emplace_back(kSystemFaceAlias);
    return families;
}
