#pragma once

#include "OVGenericRect.h"

// The part of the primary screen that windows may use, without the desktop's
// panels and docks, in screen coordinates; empty when there is no screen.
OVGenericRect<int> GetMainScreenUsableRect();
