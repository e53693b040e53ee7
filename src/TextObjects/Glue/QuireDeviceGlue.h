#pragma once

#include "QuireDevice.h"

class OVPaintSurface;

// A device drawing into the surface's context, flipped at 1000.
quire_device QuireDeviceFromSurface(const OVPaintSurface& surface);
