/*
 * Picks the painter, height and scale for drawing on an engine document, then draws whole
 * documents through that painter. Construction takes them from the document's device and scaling.
 * DrawQuire may be given another document, whose device it replaces when its context is a
 * different painter.
 */
#include "OMQuireGraphics.h"

#include "QuireConversions.h"
#include "QuireDesktopDevices.h"
#include "QuireDevice.h"
#include "QuireDocuments.h"
#include "QuireGlobals.h"
#include "QuireQueries.h"

#include <cmath>

namespace {

constexpr std::int16_t kDrawOver = 3;
constexpr std::int16_t kDrawErasing = 5;

} // namespace

OMQuireGraphics::OMQuireGraphics(quire_document_ref document)
{
    quire_device device{};
    quire_get_device(document, &device);
    QPainter* painter = quire_context_painter(device.context);
    const quire_globals* globals = quire_get_globals(document);
    // The engine's default device takes precedence over the document's own while it is in use.
    if (globals->use_default_device == 1)
        painter = quire_context_painter(globals->default_context);
    SetContext(painter);
    SetBounds(QRectF(0, 0, -1.0, device.height));
    quire_scaling scaling{};
    quire_get_scaling(document, &scaling);
    // The scale is set in thousandths: a factor of 1.5 becomes 1500, and a stored 0 sets none.
    if (scaling.factor != 0)
        SetScale(static_cast<int>(std::lround(QuireScaleToFactor(scaling.factor) * 1000)));
}

OMQuireGraphics::~OMQuireGraphics() = default;

void OMQuireGraphics::DrawQuire(quire_document_ref document, const OVGenericRect<int>& rect)
{
    QPainter* painter = GetContext();
    if (!painter)
        return;
    quire_device current{};
    quire_get_device(document, &current);
    if (current.context != painter) {
        quire_device device{};
        quire_init_device(quire_get_globals(document), painter, 0, &device);
        device.height = static_cast<std::int32_t>(GetBounds().height());
        quire_set_device(document, &device);
    }
    SaveState();
    const quire_rect area = ToQuireRect(rect);
    quire_draw_into_rect(document, nullptr, &area, &area,
                         IsOriginLocked() ? kDrawOver : kDrawErasing);
    RestoreState();
}
