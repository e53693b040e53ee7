/*
 * Builds OVRegion paths from a document's page and exclusion areas, and detects when the values
 * behind the clip have changed. Rectangles start in document coordinates, are shifted by the
 * device origin minus the display offset, then optionally scaled, and go into the caller's path
 * through AddRect. quire_page_path picks the pages that can show in the vis area and has
 * quire_add_page_insets_path add each one with its insets taken off. quire_areas_changed compares
 * a snapshot with the one kept in the device.
 */
#include "QuireClipPaths.h"

#include "QuireDevices.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"

#include "OVRegion.h"

#include <algorithm>

namespace {

void AddRect(const quire_rect& rect, OVRegion* path)
{
    // Clipping and insetting can leave a rectangle with no width or height, or with its edges
    // crossed; adding it would pass a zero or negative size to the region.
    if (rect.bottom <= rect.top || rect.right <= rect.left)
        return;
    // Turns edges into position and size: top 10, left 20, bottom 40, right 100 becomes x 20, y
    // 10, width 80, height 30.
    path->AddRect({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
}

} // namespace

bool quire_areas_changed(quire_document* document, bool save)
{
    quire_device& device = document->device;
    quire_clip_state now{};
    now.origin_v = device.origin.v;
    now.origin_h = device.origin.h;
    now.offset_v = document->display_offset.v;
    now.offset_h = document->display_offset.h;
    // Only the bounds are compared. An area reshaped within the same bounds counts as changed only
    // when change_flags is set.
    quire_get_shape_bounds(document->vis_area, &now.vis_bounds);
    // With the flag set, page_bounds stays zero in the snapshot, so moving or resizing the page
    // area does not count as a change.
    if (!(document->doc_info.flags & kQuireDocInfoNoPageBounds))
        quire_get_shape_bounds(document->page_area, &now.page_bounds);
    now.scale = document->scaling.factor;
    const quire_clip_state& was = device.last_clip;
    const bool changed =
        device.change_flags != 0 || now.origin_v != was.origin_v || now.origin_h != was.origin_h ||
        now.offset_v != was.offset_v || now.offset_h != was.offset_h || now.scale != was.scale ||
        !(now.vis_bounds == was.vis_bounds) || !(now.page_bounds == was.page_bounds);
    // Must follow the comparison, because was refers to the very record overwritten here. Without
    // save the snapshot and flags stay, so the next call reports the same change again.
    if (save) {
        device.last_clip = now;
        device.change_flags = 0;
    }
    return changed;
}

void quire_add_shape_path(quire_shape shape, std::int32_t dv, std::int32_t dh,
                          const quire_scaling* scaling, std::int32_t inset, const quire_rect* clip,
                          OVRegion* path)
{
    if (!shape || quire_is_empty_shape(shape))
        return;
    const std::int32_t count = quire_count_shape_rects(shape);
    // Shape rectangles are numbered from 1, so the loop includes count.
    for (std::int32_t i = 1; i <= count; ++i) {
        quire_rect rect{};
        quire_get_record(shape, i, &rect);
        // The clip is applied before the shift and scaling, so callers give it in the shape's own
        // coordinates.
        if (clip && !quire_sect_rect(&rect, clip, &rect))
            continue;
        // The helper takes horizontal before vertical, the reverse of this function's dv, dh
        // order.
        quire_offset_rect(&rect, dh, dv);
        if (scaling)
            quire_scale_rect(scaling, nullptr, &rect);
        // Comes after scaling, so the inset is in device units and does not grow with the zoom.
        quire_inset_rect(&rect, inset, inset);
        AddRect(rect, path);
    }
}

bool quire_exclusion_path(quire_document* document, const quire_scaling* scaling, OVRegion* path)
{
    quire_rect visible{};
    quire_get_shape_bounds(document->vis_area, &visible);
    // Maps document to device coordinates: with origin 50 and display offset 200, dv is -150 and a
    // document top of 300 lands at 150.
    const std::int32_t dv = document->device.origin.v - document->display_offset.v;
    const std::int32_t dh = document->device.origin.h - document->display_offset.h;
    bool any = false;
    if (!quire_is_empty_shape(document->exclude_area)) {
        const std::int32_t count = quire_count_shape_rects(document->exclude_area);
        for (std::int32_t i = 1; i <= count; ++i) {
            quire_rect rect{};
            quire_get_record(document->exclude_area, i, &rect);
            quire_offset_rect(&rect, dh, dv);
            if (scaling)
                quire_scale_rect(scaling, nullptr, &rect);
            // Tested after the shift and scaling, because the vis area is in device coordinates. A
            // rectangle that shows in part is added whole, and false means the path was left as it
            // came.
            if (!quire_sect_rect(&rect, &visible, nullptr))
                continue;
            AddRect(rect, path);
            any = true;
        }
    }
    return any;
}

void quire_add_page_insets_path(quire_document* document, std::int32_t page, std::int32_t dv,
                                std::int32_t dh, const quire_scaling* scaling, OVRegion* path)
{
    quire_rect insets{};
    // Pages count from 0 here but from 1 for the hook. Without a hook the insets stay zero and the
    // whole page area is used.
    if (document->hooks.page_change)
        document->hooks.page_change(document->self, page + 1, &insets);
    quire_point shift{};
    const std::int32_t count = quire_is_empty_shape(document->page_area)
                                   ? 0
                                   : quire_count_shape_rects(document->page_area);
    quire_rect bounds{};
    quire_get_shape_bounds(document->page_area, &bounds);
    // The offset is looked up by rectangle number, so page 3 of an area with 2 rectangles starts
    // at 6. An empty area counts as 1.
    quire_area_offset(document, page * std::max(count, 1), &shift);
    // The insets take their sides off the page, not off every rectangle.
    const quire_rect inner{bounds.top + insets.top, bounds.left + insets.left,
                           bounds.bottom - insets.bottom, bounds.right - insets.right};
    quire_add_shape_path(document->page_area, dv + shift.v, dh + shift.h, scaling, 0, &inner, path);
}

void quire_page_path(quire_document* document, const quire_scaling* scaling, OVRegion* path)
{
    const std::int32_t dv = document->device.origin.v - document->display_offset.v;
    const std::int32_t dh = document->device.origin.h - document->display_offset.h;
    if (quire_is_empty_shape(document->page_area))
        return;
    // Without repeating there is just one page, so page 0 is added with no visibility test.
    if (!(document->doc_info.flags & kQuireRepeats)) {
        quire_add_page_insets_path(document, 0, dv, dh, scaling, path);
        return;
    }
    quire_rect visible{};
    quire_get_shape_bounds(document->vis_area, &visible);
    quire_rect bounds{};
    quire_get_shape_bounds(document->page_area, &bounds);
    // The first visible page, in document coordinates.
    // A vis area starting above or left of the first page starts with it.
    const quire_point corner{std::max(visible.top - dv, bounds.top),
                             std::max(visible.left - dh, bounds.left)};
    std::int32_t limit = 0;
    // Also fills limit, which ends the loop below once a page's top lies beyond it.
    std::int32_t page =
        quire_page_of_point(document, &corner, nullptr, nullptr, nullptr, &limit, false);
    const std::int32_t count =
        std::max<std::int32_t>(quire_count_shape_rects(document->page_area), 1);
    quire_point last_shift{-1, -1};
    for (;; ++page) {
        quire_point shift{};
        quire_area_offset(document, page * count, &shift);
        // Pages that do not move (a zero step) would repeat forever.
        if (shift.v == last_shift.v && shift.h == last_shift.h)
            break;
        last_shift = shift;
        // Uses the bounds of the whole page area for the visibility test; the exact rectangles and
        // insets are worked out only for pages that pass.
        quire_rect at = bounds;
        quire_offset_rect(&at, dh + shift.h, dv + shift.v);
        if (scaling)
            quire_scale_rect(scaling, nullptr, &at);
        // Pages past the text's last page are not drawn; nor are those below
        // or right of the vis area.
        if (bounds.top + shift.v > limit)
            break;
        if (!quire_sect_rect(&at, &visible, nullptr)) {
            // The vis area's top or left edge may lie between two pages'
            // areas, in a margin or the gap, where the page found for it
            // ends before the vis area starts: the next page may still show.
            const bool before = (document->doc_info.flags & kQuireRepeatDown)
                                    ? at.bottom <= visible.top
                                    : at.right <= visible.left;
            // With pages repeating downward, a vis area starting at 100 and a page ending at 90 go
            // on to the next page, which may start at 110. A page lying beyond the vis area ends
            // the loop instead.
            if (before)
                continue;
            break;
        }
        quire_add_page_insets_path(document, page, dv, dh, scaling, path);
    }
}
