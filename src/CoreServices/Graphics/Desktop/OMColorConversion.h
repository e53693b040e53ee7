#pragma once

#include "OVColor.h"

#include <QColor>

// The crossing between the program's colours and Qt's. Both ways go through
// single-precision components from 0.0 to 1.0, so 0 and 65535 come back
// exactly and a value in between may come back one lower.

// An opaque Qt colour; components out of range are brought into it.
QColor ToQColor(const OVColor& color);
// The RGB components of a Qt colour in any specification; alpha is dropped.
OVColor FromQColor(const QColor& color);
// Whether the Qt colour, brought back by FromQColor, is the colour.
bool IsEqualToQColor(const OVColor& color, const QColor& qtColor);

// The colour Qt's current palette paints selected text on.
OVColor GetPlatformSelectionColor();
