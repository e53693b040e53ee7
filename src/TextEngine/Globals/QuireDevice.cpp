/*
 * Sets up and disposes of drawing devices, fills in a missing resolution, and scales rects and
 * shapes by a ratio about the device's origin. A device owns its regions and its saved_devices
 * memory, but not its graphics context, which quire_dispose_device leaves alone. The ratio
 * functions pack their two numbers into a quire_scaling and leave the arithmetic to the geometry
 * and shape code.
 */
#include "QuireDevice.h"

#include "QuireDocument.h"
#include "QuireGlobals.h"
#include "QuireMemory.h"

#include "OVRegion.h"

#include <cstring>

namespace {

constexpr std::int16_t kDefaultResolution = 72;
constexpr std::int16_t kSavedDeviceExtra = 4;

} // namespace

void quire_init_device(quire_globals* globals, void* context, std::int32_t, quire_device* out)
{
    // Clearing first leaves each pointer null until it is made, so a device whose setup failed
    // halfway can still be given to quire_dispose_device.
    std::memset(static_cast<void*>(out), 0, sizeof *out);
    out->context = context;
    out->context_copy = context;
    out->saved_devices = quire_new_memory(globals->memory_globals, sizeof(quire_saved_device), 0,
                                          kSavedDeviceExtra, true);
    quire_set_memory_purge(out->saved_devices, kQuireNeverPurge, false);
    std::memcpy(out->color, globals->default_bg_color, sizeof out->color);
    out->clip_region = new OVRegion();
    out->second_region = new OVRegion();
    // -1 has every bit set, so all the change flags start raised.
    out->change_flags = -1;
    out->resolution[0] = kDefaultResolution;
    out->resolution[1] = kDefaultResolution;
}

void quire_init_default_device(quire_globals* globals, quire_device* out)
{
    quire_init_device(globals, globals->measuring_context, 0, out);
}

void quire_dispose_device(quire_globals*, quire_device* device)
{
    device->saved_devices = quire_dispose_memory_or_null(device->saved_devices);
    delete device->clip_region;
    delete device->update_region;
    delete device->second_region;
    // Nulling the pointers lets the device be disposed of again without a double delete.
    device->clip_region = nullptr;
    device->update_region = nullptr;
    device->second_region = nullptr;
    // Font entries belong to the measuring layer, which forgets its own.
    device->current_font = nullptr;
}

void* quire_device_context(const quire_device* device)
{
    return device ? device->context : nullptr;
}

void quire_default_device_resolution(quire_document_ref document, quire_device* device)
{
    // One non-zero axis is enough to keep both as they are.
    if (device->resolution[0] || device->resolution[1])
        return;
    StLockedDocument locked(document);
    // The horizontal value is in the high half: 0x00480060 gives 72 by 96.
    device->resolution[0] = static_cast<std::int16_t>(locked->resolution >> 16);
    device->resolution[1] = static_cast<std::int16_t>(locked->resolution & 0xFFFF);
}

namespace {

quire_scaling RatioScaling(const quire_device* device, std::int16_t numerator,
                           std::int16_t denominator)
{
    // Going through 16 unsigned bits keeps a negative denominator from spilling into the high
    // half. 3 over 2 packs to 0x00030002. A negative numerator would make the whole factor
    // negative, which selects the inverse.
    const auto high = static_cast<std::uint32_t>(static_cast<std::uint16_t>(numerator)) << 16;
    return {device->origin.v, device->origin.h,
            static_cast<std::int32_t>(high | static_cast<std::uint16_t>(denominator))};
}

} // namespace

void quire_scale_rect_ratio(const quire_device* device, quire_rect* rect, std::int16_t numerator,
                            std::int16_t denominator)
{
    const quire_scaling scaling = RatioScaling(device, numerator, denominator);
    quire_scale_rect(&scaling, nullptr, rect);
}

void quire_scale_shape_ratio(const quire_device* device, quire_memory_ref shape,
                             std::int16_t numerator, std::int16_t denominator)
{
    const quire_scaling scaling = RatioScaling(device, numerator, denominator);
    quire_scale_shape(shape, &scaling);
}
