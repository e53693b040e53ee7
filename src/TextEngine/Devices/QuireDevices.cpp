/*
 * Carries the engine's drawing to the installed table of context procedures: it tracks the current
 * device, sets clips, and fills and erases rectangles. A drawing bracket makes a device current
 * and stacks the previous one, and the fills then take their context from whichever device is
 * current. Clipping works on the document's own device instead: it builds a region from the shape,
 * the pages and the exclusions, reduces it to one rectangle and records that rectangle with the
 * device. Without an installed table these steps do nothing to a context.
 */
#include "QuireDevices.h"

#include "QuireClipPaths.h"
#include "QuireGlobals.h"
#include "QuireMemory.h"
#include "QuireSupport.h"

#include "OVRectListRegions.h"
#include "OVRegion.h"

#include <cstring>

namespace {

const quire_context_procs* gContextProcs = nullptr;

OVGenericRect<int> ToPlatform(const quire_rect& rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

quire_rect FromPlatform(const OVRegionRect& rect)
{
    const auto left = static_cast<std::int32_t>(rect.mX);
    const auto top = static_cast<std::int32_t>(rect.mY);
    return {top, left, top + static_cast<std::int32_t>(rect.mHeight),
            left + static_cast<std::int32_t>(rect.mWidth)};
}

void FillWithColor(void* context, const quire_rect& rect, const std::uint16_t color[4])
{
    // The table is not checked here: callers get their context from quire_current_context, which
    // answers null without a table. The bracket keeps changes that a fill makes to the context's
    // state from outlasting it.
    gContextProcs->save_state(context);
    gContextProcs->fill_rect(context, &rect, color);
    gContextProcs->restore_state(context);
}

// A rectangle moved by the offset and scaled, as the fills take it.
quire_rect PlacedRect(quire_rect rect, const quire_point* offset, const quire_scaling* scaling)
{
    // Moving comes before scaling, so the offset is in unscaled units.
    if (offset)
        quire_offset_rect(&rect, offset->h, offset->v);
    if (scaling)
        quire_scale_rect(scaling, nullptr, &rect);
    return rect;
}

} // namespace

void quire_set_context_procs(const quire_context_procs* procs)
{
    gContextProcs = procs;
}

const quire_context_procs* quire_get_context_procs()
{
    return gContextProcs;
}

quire_device* quire_current_device(quire_globals* globals)
{
    return globals ? globals->current_device : nullptr;
}

void* quire_current_context(quire_globals* globals)
{
    quire_device* device = quire_current_device(globals);
    return gContextProcs ? quire_device_context(device) : nullptr;
}

OVRegion* quire_region_from_rect(const quire_rect* rect)
{
    if (quire_rect_is_empty(rect))
        return new OVRegion();
    return new OVRegion(ToPlatform(*rect));
}

void quire_region_bounds(const OVRegion* region, quire_rect* out)
{
    if (!region || region->IsEmpty()) {
        *out = {};
        return;
    }
    // The region's bounds always hold the origin; the rectangles' union does
    // not.
    quire_rect bounds{};
    bool first = true;
    const OVRegionArray* array = region->GetRegionArray();
    for (std::size_t i = 0; i < RegionGetCount(array); ++i) {
        const quire_rect rect = FromPlatform(RegionGetRect(array, i));
        // Skipped before the first-rectangle test, so an empty one cannot start the union.
        if (quire_rect_is_empty(&rect))
            continue;
        if (first)
            bounds = rect;
        else
            quire_union_rect(&rect, &bounds, &bounds);
        first = false;
    }
    *out = bounds;
}

void quire_default_device_proc(quire_document_ref document, std::int16_t verb, quire_device* device)
{
    if (!device || !device->saved_devices)
        return;
    StLockedDocument locked(document);
    quire_globals* globals = locked->globals;
    if (verb == 0) {
        if (gContextProcs && device->context)
            gContextProcs->save_state(device->context);
        // With A current, opening B stacks A and makes B current; closing B brings A back. The
        // stack belongs to the device being opened, so a close must name the same device as its
        // open.
        const quire_saved_device saved{quire_device_context(globals->current_device),
                                       globals->current_device};
        *static_cast<quire_saved_device*>(quire_append_records(device->saved_devices, 1, false)) =
            saved;
        quire_unlock_memory(device->saved_devices);
        globals->current_device = device;
    } else if (verb == 1) {
        const std::int32_t count = quire_get_memory_count(device->saved_devices);
        if (count == 0)
            return; // an unmatched close changes nothing
        quire_saved_device saved{};
        // The record is copied out before the count drops and discards it.
        quire_get_record(device->saved_devices, count - 1, &saved);
        globals->current_device = saved.device;
        if (gContextProcs && device->context)
            gContextProcs->restore_state(device->context);
        quire_set_memory_count(device->saved_devices, count - 1);
    }
}

void quire_set_clip(quire_document* document, std::int16_t verb, quire_shape shape)
{
    quire_device& device = document->device;
    if ((document->attributes & kQuireDrawingUntouched) ||
        (document->doc_info.flags & kQuireDocInfoNoClip) || !device.context || !gContextProcs)
        return;
    quire_rect current{};
    gContextProcs->clip_bounds(device.context, &current);
    // Starts from the context's present clip, which stays the basis for verb 0 when the areas have
    // not changed and for verbs other than 0 and 1.
    OVRegion region = current.bottom > current.top && current.right > current.left
                          ? OVRegion(ToPlatform(current))
                          : OVRegion();
    quire_rect wanted{};
    quire_get_shape_bounds(shape ? shape : document->vis_area, &wanted);
    if (document->attributes & kQuireVisScaled)
        quire_scale_rect(&document->scaling, nullptr, &wanted);
    const auto replace = [&](const quire_rect& rect) {
        region = quire_rect_is_empty(&rect) ? OVRegion() : OVRegion(ToPlatform(rect));
    };
    if (verb == 1) {
        // Verb 1 takes the shape's bounds alone, without pages or exclusions.
        replace(wanted);
    } else if (verb == 0 && quire_areas_changed(document, true)) {
        replace(wanted);
        if (!(document->doc_info.flags & kQuireDocInfoNoPageBounds) &&
            (document->doc_info.flags & kQuireDocInfoPageClip)) {
            OVRegion pages;
            quire_page_path(document, &document->scaling, &pages);
            OVRegion kept;
            // The intersection goes to a region of its own and is copied back, so both inputs stay
            // intact while it is computed.
            RegionIntersect(region.GetRegionArray(), pages.GetRegionArray(), kept.GetRegionArray());
            region = kept;
        }
        if (!quire_is_empty_shape(document->exclude_area)) {
            OVRegion excluded;
            if (quire_exclusion_path(document, &document->scaling, &excluded))
                region.SubtractRegion(excluded);
        }
    }
    quire_rect bounds{};
    // One rectangle has to stand for the region: an exclusion over the right 30 of a clip 100 wide
    // leaves 70 when it spans the full height, but one in the middle changes nothing.
    quire_region_bounds(&region, &bounds);
    if (device.update_region) {
        quire_rect update{};
        quire_region_bounds(device.update_region, &update);
        // No overlap with the update region clips everything away. This branch clips even when
        // kQuireNoClipBounds is set; that flag is consulted just when there is no update region,
        // and the bounds are recorded below either way.
        if (!quire_sect_rect(&bounds, &update, &bounds))
            bounds = {};
        gContextProcs->clip_to_rect(device.context, &bounds);
    } else if (!(document->attributes & kQuireNoClipBounds)) {
        gContextProcs->clip_to_rect(device.context, &bounds);
    }
    // The region stays with the device for those that ask what was clipped.
    *device.clip_region = OVRegion();
    if (!quire_rect_is_empty(&bounds))
        device.clip_region->AddRect(ToPlatform(bounds));
}

void quire_fill_with_device_color(quire_globals* globals, const quire_rect* rect,
                                  const quire_point* offset, const quire_scaling* scaling)
{
    if (quire_rect_is_empty(rect))
        return;
    void* context = quire_current_context(globals);
    if (!context)
        return;
    const quire_rect area = PlacedRect(*rect, offset, scaling);
    FillWithColor(context, area, globals->current_device->color);
}

void quire_fill_with_page_color(quire_document* document, const quire_rect* rect)
{
    quire_globals* globals = document->globals;
    if (quire_rect_is_empty(rect))
        return;
    void* context = quire_current_context(globals);
    if (!context)
        return;
    quire_device* device = globals->current_device;
    std::uint16_t saved[4];
    std::memcpy(saved, device->color, sizeof saved);
    // The background colour is lent to the device for this fill and the old colour put back, so
    // later fills with the device's colour are unaffected.
    std::memcpy(device->color, document->bg_color, sizeof saved);
    FillWithColor(context, *rect, device->color);
    std::memcpy(device->color, saved, sizeof saved);
}

void quire_default_erase(quire_document_ref document, std::int32_t, const quire_rect* rect,
                         const quire_scaling* scaling, const quire_point* offset, std::int16_t verb,
                         void*)
{
    if (verb != 2 || !rect || quire_rect_is_empty(rect))
        return;
    StLockedDocument locked(document);
    quire_globals* globals = locked->globals;
    if (!(locked->attributes & kQuireDrawingErases) || globals->use_default_device) {
        // This path fills with the current device's colour and does not trim to the vis area.
        quire_fill_with_device_color(globals, rect, offset, scaling);
        return;
    }
    quire_rect area = PlacedRect(*rect, offset, scaling);
    quire_rect visible{};
    quire_get_shape_bounds(locked->vis_area, &visible);
    // The rectangle is placed first, then cut to the vis area's bounds; with nothing left there is
    // no fill and no wait.
    if (!quire_sect_rect(&area, &visible, &area))
        return;
    quire_fill_with_page_color(locked.Get(), &area);
    // Holds the erase until the platform's completion check answers true.
    while (!quire_platform_completion_check()) {
    }
}

OVRegion* quire_platform_scroll_bits(quire_document*, std::int32_t, std::int32_t)
{
    return new OVRegion();
}
