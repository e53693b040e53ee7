/*
 * Creates the desktop's drawing objects and answers questions about screens from Qt's current
 * screen list. The two frame methods look a screen up through ScreenAt and turn its QRect into the
 * program's type; without such a screen they give a default rect.
 */
#include "OMGraphicsFactory.h"

#include "OMGraphicsImp.h"
#include "OMPaintSurface.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace {

QScreen* ScreenAt(int index)
{
    // Qt's screen list needs an application object, so its absence counts as no screen, as does a
    // negative index.
    if (qGuiApp == nullptr || index < 0)
        return nullptr;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return index < screens.size() ? screens.at(index) : nullptr;
}

OVGenericRect<int> ScreenRectOf(const QRect& rect)
{
    return OVGenericRect<int>(rect.x(), rect.y(), rect.width(), rect.height());
}

} // namespace

OMGraphicsFactory::~OMGraphicsFactory() = default;

OVGraphicsImp* OMGraphicsFactory::CreateGraphicsImp()
{
    return new OMGraphicsImp;
}

int OMGraphicsFactory::GetScreenCount()
{
    return qGuiApp == nullptr ? 0 : static_cast<int>(QGuiApplication::screens().size());
}

OVGenericRect<int> OMGraphicsFactory::GetScreenFrame(int index)
{
    const QScreen* screen = ScreenAt(index);
    return screen == nullptr ? OVGenericRect<int>() : ScreenRectOf(screen->geometry());
}

OVGenericRect<int> OMGraphicsFactory::GetScreenVisibleFrame(int index)
{
    const QScreen* screen = ScreenAt(index);
    return screen == nullptr ? OVGenericRect<int>() : ScreenRectOf(screen->availableGeometry());
}

OVPaintSurfaceImp* OMGraphicsFactory::CreatePaintSurfaceImp()
{
    return new OMPaintSurface;
}
