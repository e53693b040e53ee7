/*
 * Lets the engine draw through QPainter. The procedures in the table take a painter as an untyped
 * context and turn the engine's edge-based rectangles into Qt's position and size, or back.
 * Installing the table also makes two small bitmap painters, when the globals have no default
 * context yet, and rebuilds the default device on the first of them.
 */
#include "QuireDesktopDevices.h"

#include "QuireDevices.h"
#include "QuireFailure.h"
#include "QuireMemory.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

constexpr int kBitmapSide = 10;

// A context the engine owns: a painter on its own small bitmap.
struct BitmapPainter : QPainter
{
    QImage image{kBitmapSide, kBitmapSide, QImage::Format_ARGB32_Premultiplied};
};

QRect ToQRect(const quire_rect& rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void SaveState(void* context)
{
    quire_context_painter(context)->save();
}

void RestoreState(void* context)
{
    quire_context_painter(context)->restore();
}

void ClipBounds(void* context, quire_rect* out)
{
    QPainter* painter = quire_context_painter(context);
    QRectF bounds;
    // An unclipped painter answers its whole device, and one without a device answers an empty
    // rectangle.
    if (painter->hasClipping())
        bounds = painter->clipBoundingRect();
    else if (painter->device())
        bounds = QRectF(0, 0, painter->device()->width(), painter->device()->height());
    // Rounding outward keeps the pixels that a fractional clip covers in part.
    const QRect whole = bounds.toAlignedRect();
    *out = {whole.top(), whole.left(), whole.top() + whole.height(), whole.left() + whole.width()};
}

void ClipToRect(void* context, const quire_rect* rect)
{
    quire_context_painter(context)->setClipRect(ToQRect(*rect), Qt::ReplaceClip);
}

void FillDeviceRect(void* context, const quire_rect* rect, const std::uint16_t color[4])
{
    QPainter* painter = quire_context_painter(context);
    // The painter may arrive in another mode; a fill made between a save and a restore leaves that
    // mode as it was.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->fillRect(ToQRect(*rect), quire_qcolor(color));
}

void ReleaseContext(void* context)
{
    // Only the bitmap contexts are released, and they are made below.
    auto* bitmap = static_cast<BitmapPainter*>(quire_context_painter(context));
    // The image is a member and is destroyed before the QPainter base, so painting on it has to
    // end first.
    bitmap->end();
    delete bitmap;
}

const quire_context_procs kProcs{SaveState,  RestoreState,   ClipBounds,
                                 ClipToRect, FillDeviceRect, ReleaseContext};

void* NewBitmapContext()
{
    auto bitmap = std::make_unique<BitmapPainter>();
    if (bitmap->image.isNull())
        return nullptr;
    bitmap->image.fill(Qt::transparent);
    if (!bitmap->begin(&bitmap->image))
        return nullptr;
    // The pointer must become a QPainter before it becomes untyped, since quire_context_painter
    // casts it back to that type.
    return static_cast<QPainter*>(bitmap.release());
}

} // namespace

QPainter* quire_context_painter(void* context)
{
    return static_cast<QPainter*>(context);
}

QColor quire_qcolor(const std::uint16_t color[4])
{
    return QColor::fromRgba64(color[0], color[1], color[2], 0xFFFF);
}

void quire_install_platform_drawing(quire_globals* globals)
{
    quire_set_context_procs(&kProcs);
    // A repeated call renews the table but keeps the contexts and the default device.
    if (globals->default_context)
        return;
    globals->default_context = NewBitmapContext();
    globals->measuring_context = NewBitmapContext();
    if (!globals->default_context || !globals->measuring_context) {
        quire_platform_shutdown(globals);
        quire_raise_failure(globals->memory_globals, kQuireOutOfMemory, nullptr);
    }
    // The default device is rebuilt on the new context.
    quire_dispose_device(globals, &globals->default_device);
    quire_init_device(globals, globals->default_context, 0, &globals->default_device);
}
