#include "QuireClipPaths.h"

#include "QuireDevices.h"
#include "QuireMemory.h"

#include "OVRegion.h"

namespace {

void AddRect(const quire_rect& rect, OVRegion* path)
{
    if (rect.bottom <= rect.top || rect.right <= rect.left)
        return;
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
    quire_get_shape_bounds(document->vis_area, &now.vis_bounds);
    if (!(document->doc_info.flags & kQuireDocInfoNoPageBounds))
        quire_get_shape_bounds(document->page_area, &now.page_bounds);
    now.scale = document->scaling.factor;
    const quire_clip_state& was = device.last_clip;
    const bool changed =
        device.change_flags != 0 || now.origin_v != was.origin_v || now.origin_h != was.origin_h ||
        now.offset_v != was.offset_v || now.offset_h != was.offset_h || now.scale != was.scale ||
        !(now.vis_bounds == was.vis_bounds) || !(now.page_bounds == was.page_bounds);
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
    for (std::int32_t i = 1; i <= count; ++i) {
        quire_rect rect{};
        quire_get_record(shape, i, &rect);
        if (clip && !quire_sect_rect(&rect, clip, &rect))
            continue;
        quire_offset_rect(&rect, dh, dv);
        if (scaling)
            quire_scale_rect(scaling, nullptr, &rect);
        quire_inset_rect(&rect, inset, inset);
        AddRect(rect, path);
    }
}

bool quire_exclusion_path(quire_document* document, const quire_scaling* scaling, OVRegion* path)
{
    quire_rect visible{};
    quire_get_shape_bounds(document->vis_area, &visible);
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
            if (!quire_sect_rect(&rect, &visible, nullptr))
                continue;
            AddRect(rect, path);
            any = true;
        }
    }
    return any;
}

void quire_page_path(quire_document* document, const quire_scaling* scaling, OVRegion* path)
{
    // One page area: pages that repeat are laid out by pagination, which
    // places its own repetitions.
    quire_add_shape_path(
        document->page_area, document->device.origin.v - document->display_offset.v,
        document->device.origin.h - document->display_offset.h, scaling, 0, nullptr, path);
}
