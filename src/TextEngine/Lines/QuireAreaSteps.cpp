/*
 * Turns a line builder's current area into the space its lines may fill. Loading sets the sides
 * and bottom but not the top, which moves down to the bottom of each finished line.
 */
#include "QuireAreaSteps.h"

#include "QuireMemory.h"

#include <algorithm>

quire_rect* quire_area_rect(quire_line_builder* builder, std::int32_t area)
{
    const std::int32_t last = builder->last_area_no;
    // Numbers out of range take the nearest record: with last_area_no 2, area 5 gives record 2.
    return builder->first_area + std::clamp(area, 0, std::max(last, 0));
}

void quire_load_avail_rect(quire_document*, quire_line_builder* builder)
{
    builder->cur_area = quire_area_rect(builder, builder->area_no);
    const quire_rect& area = *builder->cur_area;
    builder->avail_rect.left = area.left + builder->page_offset.h + builder->page_insets.left;
    builder->avail_rect.right = area.right + builder->page_offset.h - builder->page_insets.right;
    builder->avail_rect.bottom = area.bottom + builder->page_offset.v;
    // The page insets are left out here.
    builder->mirror_rect = {area.top + builder->page_offset.v, area.left + builder->page_offset.h,
                            area.bottom + builder->page_offset.v,
                            area.right + builder->page_offset.h};
    // These two stay in area coordinates, without the page offset.
    builder->max_left = area.left;
    builder->min_right = area.right;
}

bool quire_starts_new_area(quire_document*, quire_line_builder*, std::uint16_t)
{
    return false;
}

void quire_next_line_position(quire_document*, quire_line_builder* builder)
{
    builder->avail_rect.top = builder->line_rect.bottom;
}

void quire_adjust_line_sides(quire_document*, quire_line_builder*) {}
