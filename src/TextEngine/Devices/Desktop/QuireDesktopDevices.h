#pragma once

#include "QuireGlobals.h"

#include <cstdint>

class QColor;
class QPainter;

// On this platform a graphics context is a QPainter, which the caller keeps
// alive while the engine draws with it.
QPainter* quire_context_painter(void* context);
QColor quire_qcolor(const std::uint16_t color[4]);

// Installs QPainter drawing: the context procedures, and the two 10 x 10
// bitmap contexts of the globals (one under the default device, one for
// measuring). Raises -108 when a bitmap cannot be made.
void quire_install_platform_drawing(quire_globals* globals);
