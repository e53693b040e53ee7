/*
 * Carries one attribute change through the run code: it is handed to the record callback for each
 * run, and the clean-up picks the run lists by its non-null pointers and the text range by its
 * lowest and highest offsets.
 */
#pragma once

#include "QuireDocumentRef.h"
#include "QuireFontInfo.h"
#include "QuireParInfo.h"
#include "QuireStyleInfo.h"

#include <cstdint>

// What a change of attributes asks for, and what it did.
struct quire_change_info
{
    quire_document_ref document;
    quire_style_info* style;
    quire_style_info* style_mask;
    par_info* par;
    par_info* par_mask;
    quire_font_info* font;
    quire_font_info* font_mask;
    tab_stop* tabs;
    std::int32_t* tab_flags;
    std::int32_t tab_count;
    std::int32_t lowest_start;
    std::int32_t highest_end;
    void* locked_table;
    std::int16_t accumulate;
    std::uint32_t and_flags;
    std::uint32_t or_flags;
    std::int32_t change_count;
};
