#pragma once

#include "QuireMemoryRef.h"
#include "QuireStyleProcs.h"

#include <cstdint>

// The fields that make a style what it is; two styles with equal identities
// are one record of the table.
struct quire_style_identity
{
    std::int16_t font_index; // -1 is read as 0
    std::int16_t styles[32];
    std::int16_t char_bytes; // bytes per character less one
    std::int16_t word4;
    std::int16_t ascent;
    std::int16_t descent;
    std::int16_t leading;
    std::int16_t shift_unit;
    std::int16_t words7[4];
    std::uint16_t fg_color[4];
    std::uint16_t bg_color[4];
    std::uint32_t style_flags;
    std::int32_t style_sheet_id;
    std::int32_t named_style_index;
    std::int32_t small_caps_style;
    std::uint32_t face_bits;
    std::int32_t long15;
    std::int32_t long16;
    std::int32_t point_size; // 16.16; 0 is 12 points
    std::int32_t longs18[2];
    std::int32_t longs19[4];
    std::int32_t font_cache_key;
    std::int32_t proc_refcon;
    std::int32_t longs22[2];
    std::int32_t long23;
    // Field 24: seven longs, the fourth of which holds an embedded item's
    // procedure and is therefore pointer-wide.
    std::int32_t longs24[3];
    std::intptr_t embed_proc;
    std::int32_t longs24_tail[3];
    quire_memory_ref embed_ref;
    std::int32_t embed_refcon;
    quire_style_procs procs;

    friend bool operator==(const quire_style_identity&, const quire_style_identity&) = default;
};

constexpr std::uint32_t kQuireSheetDefinition = 0x2; // maintenance: kept as a style sheet
constexpr std::uint32_t kQuireMaintenanceKept = 0xF000;

struct quire_style_info : quire_style_identity
{
    std::uint32_t maintenance;
    std::int32_t used_ctr;
};

// styles[] entries the engine reads.
enum : int
{
    kQuireBold = 0,
    kQuireItalic = 1,
    kQuireUnderline = 2,
    kQuireHidden = 10,
    kQuireAllCaps = 15,
    kQuireAllLower = 16,
    kQuireSmallCaps = 17,
    kQuireRelativeSize = 20,
    kQuireOverlaySheet = 21,
};
