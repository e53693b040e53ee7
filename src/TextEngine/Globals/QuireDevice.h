#pragma once

#include "QuireDocumentRef.h"
#include "QuireGeometry.h"
#include "QuireMemoryRef.h"
#include "QuireShape.h"

#include <cstdint>

class OVRegion;

// Change flags of a device.
constexpr std::int32_t kQuirePageAreaChanged = 1;
constexpr std::int32_t kQuireVisAreaChanged = 2;
constexpr std::int32_t kQuireExcludeAreaChanged = 4;
constexpr std::int32_t kQuireScalingChanged = 8;

// What the clip was computed from, to tell when it must be computed again.
struct quire_clip_state
{
    std::int32_t origin_v;
    std::int32_t origin_h;
    std::int32_t offset_v;
    std::int32_t offset_h;
    quire_rect vis_bounds;
    quire_rect page_bounds;
    std::int32_t scale;
};

// A drawing device: a graphics context with the colour, origin, regions and
// resolution the engine draws with.
struct quire_device
{
    void* context;
    std::int32_t device_word;
    std::uint16_t color[4];
    quire_point origin; // window position of the document's origin
    OVRegion* clip_region;
    OVRegion* update_region; // only while a scroll redraw runs
    quire_clip_state last_clip;
    std::int32_t change_flags;
    OVRegion* second_region;
    void* context_copy;
    void* current_font;
    quire_memory_ref saved_devices; // {previous context, previous device} per open bracket
    std::int16_t resolution[2];     // horizontal, vertical
    std::int32_t height;
    quire_scaling scaling; // the document's scaling, copied in
    // Segments that embedded pictures and frames draw into; the engine gives
    // none to the devices it makes.
    quire_memory_ref line_list;
    // A value the document layer keeps with the device; a non-zero value
    // keeps typing off any one-line drawing shortcut.
    std::int32_t option;
    // How many times the device's cached font was reset.
    std::int32_t use_count;
};

struct quire_saved_device
{
    void* context;
    quire_device* device;
};

// Builds a device on a context: empty regions, everything changed, 72 by 72.
void quire_init_device(quire_globals* globals, void* context, std::int32_t unused,
                       quire_device* out);
// A device on the globals' measuring context.
void quire_init_default_device(quire_globals* globals, quire_device* out);
void quire_dispose_device(quire_globals* globals, quire_device* device);
// The device's graphics context; null for no device.
void* quire_device_context(const quire_device* device);
// A device without a resolution takes the document's.
void quire_default_device_resolution(quire_document_ref document, quire_device* device);
// Scales the rect, or every rectangle of the shape, by the ratio about the
// device's origin.
void quire_scale_rect_ratio(const quire_device* device, quire_rect* rect, std::int16_t numerator,
                            std::int16_t denominator);
void quire_scale_shape_ratio(const quire_device* device, quire_memory_ref shape,
                             std::int16_t numerator, std::int16_t denominator);
