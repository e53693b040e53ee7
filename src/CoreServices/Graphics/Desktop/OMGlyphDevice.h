#pragma once

#include <QPaintDevice>

class QGlyphRun;
class QPainter;
class QPointF;
class QString;

// A paint device that takes glyph runs whole, with the text they show. Qt
// hands a glyph run to a device's own paint engine without its text, so a
// device that writes text (a PDF file, whose text is copied and searched)
// takes the runs here instead.
class OMGlyphDevice : public QPaintDevice
{
public:
    // Where the painter is open on such a device, hands it the run, drawn at
    // origin plus each glyph's position in the painter's coordinates with the
    // painter's pen colour, and answers true: the run need not be drawn.
    // The text is what the glyphs show: one character a glyph, or the text
    // the run was laid out from.
    static bool ShowGlyphs(QPainter& painter, const QPointF& origin, const QGlyphRun& run,
                           const QString& text);

protected:
    virtual void DrawGlyphs(QPainter& painter, const QPointF& origin, const QGlyphRun& run,
                            const QString& text) = 0;
};
