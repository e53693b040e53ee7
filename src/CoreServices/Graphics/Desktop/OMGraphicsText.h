#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

class OVFontSpec;
class QPaintDevice;
class QPainter;
class QPointF;
class QTextLayout;

// Fonts and text layout of the QPainter graphics. Text is laid out for a
// paint device of 72 dots per inch, where a point is a pixel, whatever the
// device it is drawn on: a page measured for pagination and the same page
// drawn on screen or paper break their lines alike. Fonts and line widths
// are cached without locks: text is measured and drawn on the main thread
// only.

// A font ready for layout. Text is laid out and measured at a large reference
// size and the results scaled to the font's size: Qt keeps advances in 64ths
// of a pixel, which at 12 points would make a 7.2-point character 7.1875 and a
// sixty-character line 0.75 points short. The metrics are those on the layout
// device at the reference size; the widths of the lines measured last are kept
// in device units (shaping a line costs far more than looking it up, and
// pagination measures the same lines again and again).
struct OMGraphicsFont
{
    QFont mFont;
    QFontMetricsF mMetrics;
    // The font's size in device units (points times the scale).
    double mSize = 0;
    mutable QHash<QString, double> mLineWidths;
    // The fonts of the glyph runs at the device size, by their reference-size
    // fonts: making one costs a font engine and its glyph cache.
    mutable QHash<QRawFont, QRawFont> mDeviceFonts;
    // Texts laid out last, by text, width and alignment: a page decoration
    // draws the same few strings on every page, and shaping them costs far
    // more than drawing them.
    struct LaidOut
    {
        std::shared_ptr<const QTextLayout> mLayout;
        QSizeF mSize;
    };
    mutable std::map<std::tuple<QString, double, int>, LaidOut> mLayouts;

    // A length at the reference size in device units.
    double ToDevice(double reference) const;
    // A length in device units at the reference size.
    double ToReference(double device) const;
};

// The font of a spec at a scale (1.0 = 100 %): the platform's interface font
// at its own size for kDefaultGuiFont; otherwise the family as the font
// mapping table maps it, the size (a size of 0 counts as 12) times the
// scale, and bold, italic and underline from the style bits. Kept for reuse.
std::shared_ptr<const OMGraphicsFont> GetGraphicsFont(const OVFontSpec& spec, double scale);

// The 72 dots per inch device that text is laid out for.
QPaintDevice* GetTextLayoutDevice();

// The Qt form of Mac OS Roman text, with its line breaks (return, line feed,
// or both) made line separators.
QString ToLayoutText(const std::string& text);

// The advance of the widest line of the text, in device units.
double MeasureLineWidth(const QString& text, const OMGraphicsFont& font);

// The text laid out in lines at most the width (device units) wide, breaking
// between words, or inside a word that does not fit a line, aligned by the
// paragraph code (0 left, 1 centred, 2 right, 3 justified); lines follow each
// other down from y 0, the line spacing including the font's leading. The
// layout is at the font's reference size; size receives the width of the
// widest line's text and the total height in device units. Layouts are kept
// with the font for reuse.
std::shared_ptr<const QTextLayout> LayOutText(const QString& text, const OMGraphicsFont& font,
                                              double width, int alignment, QSizeF& size);

// How many texts LayOutText has laid out (not found kept) so far.
std::int64_t TextLayoutsMade();

// Draws a layout of LayOutText with its top left at the position (device
// units), each glyph where the exact layout puts it and drawn at the device
// size, so that glyphs look as at that size and lines end where they measure.
void DrawLaidOutText(QPainter& painter, const QTextLayout& layout, const OMGraphicsFont& font,
                     const QPointF& position);
