/*
 * Describes a paragraph format as a plain record that tables can compare, copy and mask byte by
 * byte, with the table's bookkeeping kept apart from the format itself.
 */
#pragma once

#include "QuireStyleProcs.h"

#include <cstdint>

struct tab_stop
{
    std::int32_t tab_type; // low 12 bits the kind, high bits the application's
    std::int32_t leader;
    std::int32_t position;
    std::int32_t ref_con;

    friend bool operator==(const tab_stop&, const tab_stop&) = default;
};

struct pg_indents
{
    std::int32_t left_indent;
    std::int32_t right_indent;
    std::int32_t first_indent;

    friend bool operator==(const pg_indents&, const pg_indents&) = default;
};

struct par_append_t
{
    std::int32_t refcon;

    friend bool operator==(const par_append_t&, const par_append_t&) = default;
};

constexpr int kQuireMaxTabs = 32;

struct par_identity
{
    std::int16_t justification;
    std::int16_t direction;
    std::int16_t class_info;
    std::int16_t style_num;
    std::int16_t style_basedon;
    std::int16_t next_style;
    std::int16_t outline_level;
    std::uint16_t num_tabs;
    // Equality covers all 32 entries, also those past num_tabs, so unused ones must hold equal
    // values. Comparison under a mask walks from here to procs in 32-bit steps; members added in
    // between must keep that layout.
    tab_stop tabs[kQuireMaxTabs];
    std::int32_t style_sheet_id;
    std::int32_t named_style_index;
    std::int32_t def_tab_space;
    pg_indents indents;
    std::int32_t spacing;
    std::int32_t leading_extra;
    std::int32_t leading_fixed;
    std::int32_t leading_variable;
    std::int32_t top_extra;
    std::int32_t bot_extra;
    std::int32_t left_extra;
    std::int32_t right_extra;
    std::int32_t user_id;
    std::int32_t user_data;
    std::int32_t user_data2;
    std::int32_t partial_just;
    std::int32_t key_equiv;
    std::int32_t future[8];
    par_append_t user_var;
    pg_par_hooks procs;

    friend bool operator==(const par_identity&, const par_identity&) = default;
};

// The two fields added here stay out of comparisons, so a record can be found whatever its use
// count.
struct par_info : par_identity
{
    std::uint32_t maintenance;
    std::int32_t used_ctr;
};
