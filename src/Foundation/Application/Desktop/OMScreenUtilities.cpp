/*
 * Asks Qt for the primary screen on each call and keeps nothing, so the answer follows changes of
 * screens and panels.
 */
#include "OMScreenUtilities.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

OVGenericRect<int> GetMainScreenUsableRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return OVGenericRect<int>();
    const QRect usable = screen->availableGeometry();
    return OVGenericRect<int>(usable.x(), usable.y(), usable.width(), usable.height());
}
