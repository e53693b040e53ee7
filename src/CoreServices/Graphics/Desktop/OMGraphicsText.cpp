/*
 * Turns a font spec and a string into text that measures and breaks alike at every zoom.
 * GetGraphicsFont finds or builds a font fixed at 1000 pixels, paired with its real size on the
 * device. MeasureLineWidth and LayOutText work at the fixed size and convert their results with
 * ToDevice; DrawLaidOutText then shows a finished layout's glyphs with fonts of the device size.
 * The caches of widths, layouts and device fonts live in each font as mutable members, and a
 * layout must be drawn with the font that made it. A cache that reaches its limit is emptied
 * whole.
 */
#include "OMGraphicsText.h"

#include "OMGlyphDevice.h"
#include "OMStringConversion.h"
#include "OVFontMappingMgr.h"
#include "OVFontSpec.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

// Pagination asks for the same few fonts over and over.
constexpr std::size_t kMaxCachedFonts = 256;
constexpr qsizetype kMaxCachedLineWidths = 4096;
constexpr double kDefaultPointSize = 12.0;
constexpr std::int32_t kLayoutStyles = kBoldStyle | kItalicStyle | kUnderlineStyle;
// The pixel size that text is laid out and measured at. At 1000 pixels the
// 64ths that Qt keeps are a 64000th of an em, and a font of 1000 units per em
// (the screenplay font) measures in whole units: exactly.
constexpr int kReferencePixelSize = 1000;
// Device fonts kept per layout font; a page uses a handful.
constexpr qsizetype kMaxCachedDeviceFonts = 16;
constexpr std::size_t kMaxCachedLayouts = 64;
// Counts the cache misses of LayOutText and is never reset, so callers compare two readings.
std::int64_t gTextLayoutsMade = 0;

// The name is followed by a tail of fixed length, so two different specs cannot run together into
// one key. Style bits outside kLayoutStyles are masked off, and specs that differ only in those
// share a font.
std::string FontCacheKeyOf(const OVFontSpec& spec, bool gui, double scale)
{
    std::string key = spec.GetFont();
    key += '\0';
    char numbers[sizeof(double) + 2 * sizeof(std::int32_t) + 1];
    const std::int32_t size = spec.GetSize();
    const std::int32_t style = spec.GetStyle() & kLayoutStyles;
    std::memcpy(numbers, &scale, sizeof(double));
    std::memcpy(numbers + sizeof(double), &size, sizeof(size));
    std::memcpy(numbers + sizeof(double) + sizeof(size), &style, sizeof(style));
    numbers[sizeof(numbers) - 1] = gui ? '\1' : '\0';
    // The length is passed because the raw bytes contain zeros, at which a plain C string append
    // would stop.
    key.append(numbers, sizeof(numbers));
    return key;
}

// The font of the OVFontSpec at the reference size, and its size on the device.
QFont MakeFont(const OVFontSpec& spec, bool gui, double scale, double& deviceSize)
{
    // The interface font ignores the scale. Qt reports a point size of -1 for a font set in
    // pixels, and the default of 12 then stands in.
    if (gui) {
        QFont font = QGuiApplication::font();
        const double size = font.pointSizeF();
        deviceSize = size > 0 ? size : kDefaultPointSize;
        font.setPixelSize(kReferencePixelSize);
        return font;
    }
    std::string family = spec.GetFont();
    if (OVFontMappingMgr* mapping = OVFontMappingMgr::Instance())
        family = mapping->MapFontName(family);
    QFont font(StdStringToQString(family));
    // Stored sizes may be negative; a size of 0 would be no font at all.
    double size = std::abs(static_cast<double>(spec.GetSize()));
    if (size == 0)
        size = kDefaultPointSize;
    // A stored size of -12 at scale 1.5 gives 12 * 1.5 = 18. A scale that is zero, negative or not
    // finite falls back to 12, because ToReference divides by this size.
    size *= scale;
    deviceSize = size > 0 && std::isfinite(size) ? size : kDefaultPointSize;
    font.setPixelSize(kReferencePixelSize);
    font.setBold(spec.HasStyle(kBoldStyle));
    font.setItalic(spec.HasStyle(kItalicStyle));
    font.setUnderline(spec.HasStyle(kUnderlineStyle));
    // Unhinted advances scale with the size, so line breaks do not move
    // between zoom levels.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

double OMGraphicsFont::ToDevice(double reference) const
{
    // Multiplying first keeps whole results whole: 6000 * 12 / 1000 is 72,
    // 6000 * (12 / 1000) is not quite.
    return reference * mSize / kReferencePixelSize;
}

double OMGraphicsFont::ToReference(double device) const
{
    // The inverse of ToDevice: 72 device units at size 12 are 72 * 1000 / 12 = 6000. The size must
    // not be zero, which MakeFont ensures.
    return device * kReferencePixelSize / mSize;
}

QPaintDevice* GetTextLayoutDevice()
{
    // Allocated once and never freed, so cached fonts and layouts can refer to it until the
    // program ends.
    static QImage* device = [] {
        auto* image = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        // Qt stores the resolution in whole dots per metre: 72 / 0.0254 is 2834.6, rounded to
        // 2835.
        const int dotsPerMeter = qRound(72 / 0.0254);
        image->setDotsPerMeterX(dotsPerMeter);
        image->setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

std::shared_ptr<const OMGraphicsFont> GetGraphicsFont(const OVFontSpec& spec, double scale)
{
    static std::unordered_map<std::string, std::shared_ptr<const OMGraphicsFont>> cache;
    const bool gui = spec == kDefaultGuiFont;
    const std::string key = FontCacheKeyOf(spec, gui, scale);
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    // Clearing drops only the cache's own references; a font that a caller still holds lives on
    // with its widths and layouts.
    if (cache.size() >= kMaxCachedFonts)
        cache.clear();
    double deviceSize = 0;
    QFont font = MakeFont(spec, gui, scale, deviceSize);
    // The metrics must be taken before the font is moved into the entry below.
    QFontMetricsF metrics(font, GetTextLayoutDevice());
    auto entry = std::make_shared<const OMGraphicsFont>(
        OMGraphicsFont{std::move(font), metrics, deviceSize, {}, {}, {}});
    cache.emplace(key, entry);
    return entry;
}

QString ToLayoutText(const std::string& text)
{
    QString result = StdStringToQString(text);
    if (text.find_first_of("\r\n") == std::string::npos)
        return result;
    // The pair is replaced first; taken one by one, its two characters would give two separators
    // and an extra empty line.
    result.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    result.replace(QLatin1Char('\r'), QChar::LineSeparator);
    result.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return result;
}

double MeasureLineWidth(const QString& text, const OMGraphicsFont& font)
{
    const auto cached = font.mLineWidths.constFind(text);
    if (cached != font.mLineWidths.constEnd())
        return *cached;
    double width = 0;
    if (!text.contains(QChar::LineSeparator)) {
        width = font.mMetrics.horizontalAdvance(text);
    } else {
        // Each line is measured alone and the widest counts: lines of 3000 and 6000 at size 12
        // give 6000 * 12 / 1000 = 72.
        for (const QStringView line : QStringView(text).split(QChar::LineSeparator))
            width = std::max(width, font.mMetrics.horizontalAdvance(line.toString()));
    }
    width = font.ToDevice(width);
    if (font.mLineWidths.size() >= kMaxCachedLineWidths)
        font.mLineWidths.clear();
    font.mLineWidths.insert(text, width);
    return width;
}

std::shared_ptr<const QTextLayout> LayOutText(const QString& text, const OMGraphicsFont& font,
                                              double width, int alignment, QSizeF& size)
{
    // The width is compared exactly, so the same text at a slightly different width is laid out
    // again.
    const auto key = std::make_tuple(text, width, alignment);
    if (const auto found = font.mLayouts.find(key); found != font.mLayouts.end()) {
        // The size is filled in on a hit too, so callers need not know whether the layout was
        // kept.
        size = found->second.mSize;
        return found->second.mLayout;
    }
    ++gTextLayoutsMade;
    auto layout = std::make_shared<QTextLayout>(text, font.mFont, GetTextLayoutDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    switch (alignment) {
    case 1:
        option.setAlignment(Qt::AlignHCenter);
        break;
    case 2:
        option.setAlignment(Qt::AlignRight);
        break;
    case 3:
        option.setAlignment(Qt::AlignJustify);
        break;
    default:
        option.setAlignment(Qt::AlignLeft);
        break;
    }
    layout->setTextOption(option);
    // Without this Qt discards most of the shaping at endLayout, and each later drawing of the
    // kept layout would have to redo it.
    layout->setCacheEnabled(true);
    // The limit goes to the reference size, where the lines are broken: 72 at size 12 becomes
    // 6000. A negative width counts as 0.
    const double lineWidth = std::max(font.ToReference(width), 0.0);
    double height = 0;
    double widest = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // This has to be set before the height is read, or the leading would be missing from the
        // line spacing.
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
        // Each line starts where the heights so far end. Three lines of 1200 sit at 0, 1200 and
        // 2400, and the total of 3600 is 43.2 at size 12.
        line.setPosition(QPointF(0, height));
        height += line.height();
        // The advance of the text itself, not the width allowed, so a short right-aligned line
        // reports its own length.
        widest = std::max(widest, line.horizontalAdvance());
    }
    layout->endLayout();
    size = QSizeF(font.ToDevice(widest), font.ToDevice(height));
    if (font.mLayouts.size() >= kMaxCachedLayouts)
        font.mLayouts.clear();
    font.mLayouts.emplace(key, OMGraphicsFont::LaidOut{layout, size});
    return layout;
}

std::int64_t TextLayoutsMade()
{
    return gTextLayoutsMade;
}

void DrawLaidOutText(QPainter& painter, const QTextLayout& layout, const OMGraphicsFont& font,
                     const QPointF& position)
{
    // Each run is a copy, so the changes below leave the kept layout at its reference size for the
    // next drawing.
    for (QGlyphRun run : layout.glyphRuns()) {
        const QRawFont reference = run.rawFont();
        auto found = font.mDeviceFonts.constFind(reference);
        if (found == font.mDeviceFonts.constEnd()) {
            // Clearing invalidates the iterator found above; the insert below replaces it before
            // it is used again.
            if (font.mDeviceFonts.size() >= kMaxCachedDeviceFonts)
                font.mDeviceFonts.clear();
            QRawFont device = reference;
            // Scales the run's own pixel size, so a reference font of 1000 pixels at size 12
            // becomes one of 12.
            device.setPixelSize(font.ToDevice(reference.pixelSize()));
            found = font.mDeviceFonts.insert(reference, device);
        }
        QList<QPointF> positions = run.positions();
        for (QPointF& point : positions)
            point = QPointF(font.ToDevice(point.x()), font.ToDevice(point.y()));
        run.setRawFont(*found);
        run.setPositions(positions);
        // OMGlyphDevice is asked first and also gets the layout's text; the painter draws the run
        // only when it declines.
        if (!OMGlyphDevice::ShowGlyphs(painter, position, run, layout.text()))
            painter.drawGlyphRun(position, run);
    }
}
