#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QSizeF>
#include <QString>

#include <memory>
#include <string>

class OVFontSpec;
class QPaintDevice;
class QTextLayout;

// Fonts and text layout of the QPainter graphics. Text is laid out for a
// paint device of 72 dots per inch, so that a font's pixel size is its point
// size times the scale on every device: a page measured for pagination and
// the same page drawn on screen or paper break their lines alike. Fonts and
// line widths are cached without locks: text is measured and drawn on the
// main thread only.

// A font ready for layout, with its metrics on the layout device and the
// widths of the lines measured last (shaping a line costs far more than
// looking it up, and pagination measures the same lines again and again).
struct OMGraphicsFont
{
    QFont mFont;
    QFontMetricsF mMetrics;
    mutable QHash<QString, double> mLineWidths;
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

// The text laid out in lines at most the width wide (breaking between words,
// or inside a word that does not fit a line), aligned by the paragraph code
// (0 left, 1 centred, 2 right, 3 justified); lines follow each other down from
// y 0, the line spacing including the font's leading. size receives the width
// of the widest line's text and the total height.
std::unique_ptr<QTextLayout> LayOutText(const QString& text, const OMGraphicsFont& font,
                                        double width, int alignment, QSizeF& size);
