#pragma once

#include "QuireDocumentRef.h"
#include "QuireFontInfo.h"
#include "QuireLink.h"
#include "QuireParInfo.h"
#include "QuireRun.h"
#include "QuireStyleInfo.h"

#include <cstdint>

constexpr std::int32_t kQuireNoFontCached = -3;

// A cursor through the text that tracks the style, font, paragraph and
// overlay style sheet in effect.
struct quire_style_walker
{
    std::int32_t offset;
    quire_style_info* style;
    par_info* par; // null when paragraphs are not walked
    quire_font_info* font;
    quire_run* next_style_run;
    quire_run* style_run;
    quire_run* next_par_run;
    quire_run* par_run;
    quire_style_info* style_base;
    par_info* par_base;
    quire_font_info* font_base;
    quire_link* source_links_first;
    quire_link* source_link;
    quire_link* target_links_first;
    quire_link* target_link;
    std::int32_t font_cache;
    std::int32_t text_size;
    std::uint32_t doc_attributes;
    std::int16_t overlay_sheet;
    quire_document_ref document; // kept for the unlocking prepare
    std::int64_t runs_passed;    // the runs its steps went over, counted
};
