#pragma once

#include "QuireDevice.h"
#include "QuireDocInfo.h"
#include "QuireDocumentRef.h"
#include "QuireGeometry.h"
#include "QuireHookRecord.h"
#include "QuireShape.h"

#include <cstdint>

constexpr std::uint32_t kQuireDocumentVersion = 0x00020001;
constexpr std::uint32_t kQuireDocumentVersion2 = 0x10000001;

// Attribute bits.
constexpr std::uint32_t kQuireFixedDisplayOffset = 0x00000010; // bit 4
constexpr std::uint32_t kQuireHideText = 0x00000040;           // bit 6
constexpr std::uint32_t kQuireRunsChanged = 0x00000400;        // bit 10
constexpr std::uint32_t kQuireDeviceNotOwned = 0x00800000;     // bit 23
constexpr std::uint32_t kQuireKeepLastParRun = 0x01000000;     // bit 24
constexpr std::uint32_t kQuireAttribute30 = 0x40000000;        // bit 30: adds bits 0 and 1
// Extended attribute bits.
constexpr std::uint32_t kQuireKeepUnusedRecords = 0x00001000; // bit 12

// Sharing flags.
constexpr std::uint32_t kQuireSharesTables = 0x01;
constexpr std::uint32_t kQuireSharesDevice = 0x02;
constexpr std::uint32_t kQuireSharesVisArea = 0x04;
constexpr std::uint32_t kQuireSharesPageArea = 0x08;
constexpr std::uint32_t kQuireSharesExcludeArea = 0x10;

constexpr int kQuireChildDocuments = 8;

// A file the document's text can be read back from.
using quire_file_ref = void*;
// Reads count bytes at *position of the file into bytes.
using quire_read_proc = std::int32_t (*)(void* bytes, std::int16_t verb, std::int32_t* position,
                                         std::int32_t* count, quire_file_ref file);

// One piece of editable styled text with all it needs for layout, drawing and
// editing. Held in a memory ref of its own.
struct quire_document
{
    quire_globals* globals;
    std::uint32_t version;
    std::uint32_t version2;
    void* user_pointer;
    std::uint32_t attributes;
    std::uint32_t extended_attributes;
    std::uint32_t sharing_flags;
    std::int32_t child_id;
    std::uint32_t keyed_filter;
    std::int32_t long_a;
    quire_document_ref shared_from;
    quire_document_ref root;
    std::int32_t text_size;
    std::int32_t drag_anchor[2];
    std::int32_t drag_range[2];
    std::int32_t tab_base;
    quire_point display_offset;
    quire_point previous_scroll;
    quire_point scroll_position;
    quire_point caret_window_position;
    quire_point caret_vis_position;
    quire_rect page_bounds;
    std::int32_t longs_b[3];
    std::int32_t extend_anchor;
    quire_scaling scaling;
    std::uint16_t bg_color[4];
    std::int32_t resolution;
    std::int32_t requested_scale;
    std::int16_t scroll_params[4];
    std::int16_t scroll_bar_values[4];
    std::uint16_t insertion_style;
    std::int16_t selection_count;
    std::int16_t waiting_draw_mode;
    std::int16_t drag_draw_mode;
    std::int16_t word_c;
    std::uint16_t default_style;
    std::int32_t long_d;
    std::int32_t scroll_masks[2]; // h, v
    std::int32_t longs_e[4];
    quire_device device;
    quire_document_ref self;
    quire_memory_ref selections;
    quire_shape vis_area;
    quire_shape exclude_area;
    quire_shape page_area;
    quire_shape highlight;
    quire_shape previous_highlight;
    std::int32_t forced_break;
    quire_point vis_corner;
    quire_memory_ref text_blocks;
    quire_memory_ref current_blocks;
    quire_memory_ref style_table;
    quire_memory_ref par_table;
    quire_memory_ref font_table;
    quire_memory_ref source_links;
    quire_memory_ref target_links;
    quire_memory_ref style_runs;
    quire_memory_ref par_runs;
    quire_memory_ref named_styles;
    quire_memory_ref exclusion_anchors;
    std::int32_t long_f;
    quire_hook_record hooks;
    std::int32_t longs_g[6];
    std::int32_t caret_blink_time;
    std::int32_t longs_h[2];
    quire_document_ref temporary_document;
    std::int32_t change_counter;
    std::int32_t memory_id;
    quire_memory_ref typing_buffer;
    quire_memory_ref copied_ranges;
    quire_memory_ref exclusion_values;
    quire_doc_info doc_info;
    quire_memory_ref page_values;
    std::int32_t longs_i[2];
    std::int16_t platform_word;
    std::int32_t owner_tag;
    std::int32_t saved_long;
    std::int32_t longs_j[5];
    quire_document_ref children[kQuireChildDocuments];
    std::int32_t child_values[2]; // of the first and the second group of children
    std::int32_t long_k;
    quire_memory_ref disposed_ref;
    quire_memory_ref insertion_batches;
    std::int32_t long_l;
    quire_memory_ref user_table;
    quire_memory_ref transform_buffer;
    std::int32_t longs_m[9];
    quire_file_ref source_file;
    quire_file_ref saving_file;
    quire_read_proc read_proc;
    std::int32_t longs_n[2];
    // Not stored: the named style in effect (from 0) and whether a repack is
    // pending.
    std::int32_t current_named_style;
    std::int16_t repack_pending;
    // Not stored: bytes of the range being deleted that later blocks still
    // hold, so that links judge the deletion as a whole.
    std::int32_t deletion_bytes_left;
    // Not stored: set while later blocks of a range are deleted, whose first
    // byte is not the range's.
    std::int16_t deletion_continues;
    // Not stored: the run records the cleaning of runs has looked at, so that
    // what an edit costs can be told apart from how long the text is.
    std::int64_t runs_examined;
    // Not stored: the blocks whose lines were built or placed again, so that
    // what a road costs in layout can be counted.
    std::int64_t blocks_laid_out;
    // Not stored: the lines measured or moved to a place, likewise.
    std::int64_t lines_placed;
    // Not stored: the style and paragraph runs drawing's walks stepped over,
    // likewise.
    std::int64_t runs_walked;
    // Not stored: one more than the lowest offset of an edit whose block was
    // left to be built later (0 when none). Every block after it stands
    // where the edit found it, so laying out any of them builds that block
    // first, and its change moves them.
    std::int32_t unbuilt_edit;
    // The style record a paste holds on to while its text goes in,
    // renumbered as records before it go: a table read from damaged bytes
    // can hold an equal record before it, which must not lose the use.
    std::uint16_t held_style;
    // Not stored: set while a stored read places blocks at the offsets the
    // stream gives, which need not rise, until the read chains them.
    bool blocks_unchained;
    // Not stored: no block below this index is too long, empty or marked to
    // merge, so the repack pass starts here. Edits lower it; zero, as a new
    // document has it, makes the next repack visit every block.
    std::int32_t repack_clean_below;
    // Not stored: how many holds of the block partition are open (edits
    // that put back what they change, see quire_begin_passing_edits).
    std::int16_t passing_edits;
};

// A locked document's record for as long as the guard lives.
class StLockedDocument
{
public:
    explicit StLockedDocument(quire_document_ref ref);
    ~StLockedDocument();
    StLockedDocument(const StLockedDocument&) = delete;
    StLockedDocument& operator=(const StLockedDocument&) = delete;

    quire_document* operator->() const { return mDocument; }
    quire_document* Get() const { return mDocument; }

private:
    quire_document_ref mRef;
    quire_document* mDocument;
};
