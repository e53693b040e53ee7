#pragma once

#include "QuireDevice.h"
#include "QuireDocument.h"
#include "QuireGeometry.h"
#include "QuireShape.h"

#include <cstdint>

class OVRegion;

// What the engine asks of a graphics context. The platform layer installs
// its table; without one nothing is drawn.
struct quire_context_procs
{
    void (*save_state)(void* context);
    void (*restore_state)(void* context);
    // The bounds of the context's current clip.
    void (*clip_bounds)(void* context, quire_rect* out);
    // Replaces the clip with one rectangle (contexts clip to one).
    void (*clip_to_rect)(void* context, const quire_rect* rect);
    void (*fill_rect)(void* context, const quire_rect* rect, const std::uint16_t color[4]);
    // Releases a context the platform made for the engine (its bitmap
    // contexts).
    void (*release_context)(void* context);
};

void quire_set_context_procs(const quire_context_procs* procs);
const quire_context_procs* quire_get_context_procs();

// Attribute bits that drawing reads.
constexpr std::uint32_t kQuireDrawInvisibles = 0x00000080;   // bit 7
constexpr std::uint32_t kQuireNoClipBounds = 0x00000200;     // bit 9
constexpr std::uint32_t kQuireCaretShown = 0x00040000;       // bit 18
constexpr std::uint32_t kQuireVisScaled = 0x00080000;        // bit 19
constexpr std::uint32_t kQuireDrawingErases = 0x00100000;    // bit 20
constexpr std::uint32_t kQuireDrawingUntouched = 0x00200000; // bit 21
// Doc-info flags that clipping reads.
constexpr std::int32_t kQuireDocInfoPageClip = 0x00000004;
constexpr std::int32_t kQuireDocInfoNoPageBounds = 0x00000040;
constexpr std::int32_t kQuireDocInfoNoClip = 0x20000000;

// The globals' current device and its context, or null.
quire_device* quire_current_device(quire_globals* globals);
void* quire_current_context(quire_globals* globals);

// Hook entry 28: verb 0 opens a drawing bracket on the device, verb 1 closes
// the last one. Brackets nest and close in order.
void quire_default_device_proc(quire_document_ref document, std::int16_t verb,
                               quire_device* device);
// Clips the document's device to the shape (the vis area when null).
void quire_set_clip(quire_document* document, std::int16_t verb, quire_shape shape);
// Fills the rect, moved by the offset and scaled when given, with the current
// device's colour.
void quire_fill_with_device_color(quire_globals* globals, const quire_rect* rect,
                                  const quire_point* offset, const quire_scaling* scaling);
// Fills the rect as given with the document's background colour.
void quire_fill_with_page_color(quire_document* document, const quire_rect* rect);
// Hook entry 23: paints page background on verb 2.
void quire_default_erase(quire_document_ref document, std::int32_t area, const quire_rect* rect,
                         const quire_scaling* scaling, const quire_point* offset, std::int16_t verb,
                         void* state);
// Moves no pixels on this platform and reports no uncovered area: the caller
// owns the answered (empty) region.
OVRegion* quire_platform_scroll_bits(quire_document* document, std::int32_t dh, std::int32_t dv);

// Engine rectangles and regions.
OVRegion* quire_region_from_rect(const quire_rect* rect);
void quire_region_bounds(const OVRegion* region, quire_rect* out);
