#include "OMColorConversion.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace {

// A component out of range (the "no colour" marker) is painted as the
// nearest end of the range rather than as an extended-range Qt colour.
float ToQtComponent(int component)
{
    return std::clamp(OVColor::ToFloatComponent(component), 0.0f, 1.0f);
}

} // namespace

QColor ToQColor(const OVColor& color)
{
    return QColor::fromRgbF(ToQtComponent(color.GetRed()), ToQtComponent(color.GetGreen()),
                            ToQtComponent(color.GetBlue()), 1.0f);
}

OVColor FromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return OVColor::FromFloatComponents(rgb.redF(), rgb.greenF(), rgb.blueF());
}

bool IsEqualToQColor(const OVColor& color, const QColor& qtColor)
{
    return FromQColor(qtColor) == color;
}

OVColor GetPlatformSelectionColor()
{
    return FromQColor(QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight));
}
