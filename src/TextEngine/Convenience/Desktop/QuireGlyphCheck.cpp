/*
 * Logs a context whose painter would flip glyphs vertically; a context without a painter, or a
 * scale of zero or more, passes silently.
 */
#include "QuireGlyphCheck.h"

#include "QuireDesktopDevices.h"
#include "QuireDiagnostics.h"

#include <QPainter>
#include <QTransform>

#include <cstdio>

void quire_check_glyph_transform(void* context)
{
    QPainter* painter = quire_context_painter(context);
    if (!painter)
        return;
    const double scale = painter->worldTransform().m22();
    if (scale >= 0)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "MacDrawGlyphs CTM.d = %f", scale);
    quire_log_message(text, true);
}
