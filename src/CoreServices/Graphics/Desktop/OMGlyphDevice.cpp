/*
 * Looks at the device behind a painter and, if it takes whole glyph runs, passes the run to it.
 */
#include "OMGlyphDevice.h"

#include <QGlyphRun>
#include <QPainter>

bool OMGlyphDevice::ShowGlyphs(QPainter& painter, const QPointF& origin, const QGlyphRun& run,
                               const QString& text)
{
    auto* device = dynamic_cast<OMGlyphDevice*>(painter.device());
    if (!device)
        return false;
    device->DrawGlyphs(painter, origin, run, text);
    return true;
}
