#pragma once

#include "OVGenericRect.h"

class OVGraphics;
class OVQuireText;

// Draws the whole text into the rectangle of the graphics (headers and
// footers on their page). Only a graphics made for engine documents
// (OVQuireFactory) can: with any other nothing is drawn.
void DrawQuireText(OVGraphics& graphics, OVQuireText& text, const OVGenericRect<int>& rect);
