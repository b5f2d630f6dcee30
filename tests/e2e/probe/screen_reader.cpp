#include "tests/e2e/probe/screen_reader.h"

#include "platform/ui/drawing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <dlfcn.h>

namespace {

// Set on the main thread while the window paints itself for a reading.
thread_local QJsonArray* t_drawn = nullptr;

QJsonObject Describe(const char* kind, const QString& text, const QRect& rect)
{
    return {{"kind", kind},  {"text", text},          {"x", rect.x()},
            {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}};
}

// Half-transparent pixels count by their alpha alone, since loaders round their colours differently.
template <class PixelAt>
size_t Fingerprint(int width, int height, PixelAt pixelAt)
{
    size_t hash = width;
    for (int i = 0; i < width * height; ++i) {
        const QRgb pixel = pixelAt(i % width, i / width);
        hash = qHashMulti(0, hash, qAlpha(pixel) == 255 ? pixel : qAlpha(pixel));
    }
    return hash;
}

// The names of the program folder's PNG files that look like this.
QStringList PictureNames(const Bitmap& bitmap)
{
    static const auto names = [] {
        QMultiHash<size_t, QString> found;
        QDirIterator files(qApp->applicationDirPath(), {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QImage image = QImage(files.next()).convertToFormat(QImage::Format_ARGB32);
            found.insert(Fingerprint(image.width(), image.height(), [&](int x, int y) { return image.pixel(x, y); }),
                         files.fileInfo().completeBaseName());
        }
        return found;
    }();
    const SIZE size = bitmap.Size();
    return names.values(Fingerprint(size.cx, size.cy, [&](int x, int y) { return bitmap.GetPixel({x, y}); }));
}

void NoteDrawn(const DC& dc, const char* kind, const QString& text, const RECT& rect, bool cut = false)
{
    if (!rect.Intersects(dc.GetClipBox()))
        return;
    const POINT origin = *dc.ScreenOrigin();
    QJsonObject item = Describe(kind, text, {origin.x + rect.left, origin.y + rect.top, rect.Width(), rect.Height()});
    item["cut"] = cut;
    t_drawn->append(item);
}

void NotePicture(const DC& dc, const RECT& target, const Bitmap& bitmap)
{
    if (!t_drawn || !dc.ScreenOrigin() || !bitmap)
        return;
    const QStringList names = PictureNames(bitmap);
    for (const QString& name : names.isEmpty() ? QStringList{""} : names)
        NoteDrawn(dc, "picture", name, target);
}

std::optional<QJsonObject> DescribeControl(QWidget& widget, const QRect& rect)
{
    const QWidget* parent = widget.parentWidget();
    if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
        return std::nullopt;

    QJsonObject item;
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        const bool rich = label->textFormat() == Qt::RichText;
        item = Describe("label", rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text(),
                        rect);
        // Qt rounds a line's height up, and the layout to the nearest pixel.
        item["cut"] = label->heightForWidth(rect.width()) > rect.height() + label->fontMetrics().height() / 2;
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        const QString text = button->text().isEmpty() ? button->accessibleName() : button->text().replace("&&", "&");
        item = Describe(button->isCheckable() ? "check" : "button", text, rect);
        item["checked"] = button->isChecked();
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        item = Describe("combo", combo->currentText(), rect);
        QJsonArray entries;
        for (int i = 0; i < combo->count(); ++i)
            entries.append(combo->itemText(i));
        item["entries"] = entries;
    } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        item = Describe("edit", line->displayText(), rect);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget)) {
        item = Describe("edit", plain->toPlainText(), rect);
    } else if (auto* rich = qobject_cast<QTextEdit*>(&widget)) {
        item = Describe("edit", rich->toPlainText(), rect);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(&widget)) {
        item = Describe("spin", spin->text(), rect);
    } else if (auto* slider = qobject_cast<QSlider*>(&widget)) {
        item = Describe("slider", QString::number(slider->value()), rect);
    } else {
        return std::nullopt;
    }
    item["enabled"] = widget.isEnabled();
    item["focused"] = widget.hasFocus();
    item["scrolled_away"] = !widget.visibleRegion().boundingRect().contains(widget.rect().center());
    return item;
}

template <class Function>
Function* Original(const char* symbol)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, symbol));
}

} // namespace

// Being preloaded, these stand before the platform layer's functions of the same names, and pass each call on.

void DC::DrawText(std::u16string_view text, const RECT& rect, unsigned format)
{
    static const auto original = Original<void(DC*, std::u16string_view, const RECT&, unsigned)>(
        "_ZN2DC8DrawTextESt17basic_string_viewIDsSt11char_traitsIDsEERK4RECTj");
    if (t_drawn && ScreenOrigin() && !text.empty()) {
        const SIZE extent = GetTextExtent(text);
        const bool unclipped = format & DT_NOCLIP;
        NoteDrawn(*this, "text", QString::fromUtf16(text.data(), text.size()),
                  unclipped && rect.IsEmpty() ? RECT::At(rect.TopLeft(), extent) : rect,
                  !unclipped && extent.cx > rect.Width());
    }
    original(this, text, rect, format);
}

void DC::AlphaBlend(const RECT& target, const Bitmap& bitmap, const RECT& source, uint8_t alpha)
{
    static const auto original = Original<void(DC*, const RECT&, const Bitmap&, const RECT&, uint8_t)>(
        "_ZN2DC10AlphaBlendERK4RECTRK6BitmapS2_h");
    NotePicture(*this, target, bitmap);
    original(this, target, bitmap, source, alpha);
}

QJsonArray ReadScreen(QWidget& window)
{
    QJsonArray items;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != &window)
            continue;
        if (const auto item = DescribeControl(*widget, {widget->mapTo(&window, QPoint()), widget->size()}))
            items.append(*item);
    }
    t_drawn = &items;
    window.grab();
    t_drawn = nullptr;
    return items;
}
