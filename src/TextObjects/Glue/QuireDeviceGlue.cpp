/*
 * Initializes an engine device from a surface's context, then sets its height and returns it.
 */
#include "QuireDeviceGlue.h"

#include "OVPaintSurface.h"
#include "QuireEngine.h"

quire_device QuireDeviceFromSurface(const OVPaintSurface& surface)
{
    quire_device device{};
    quire_init_device(GetQuireGlobals(), surface.GetContext(), 0, &device);
    device.height = 1000;
    return device;
}
