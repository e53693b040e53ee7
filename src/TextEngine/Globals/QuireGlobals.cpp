/*
 * Builds and tears down the state that documents share: default hooks, style, font and colours,
 * the default device, and the measuring caches. quire_init_globals clears the record, installs the
 * hooks, runs quire_platform_init and then makes the caches; quire_shutdown_globals takes it all
 * down again. Setup steps that allocate run inside a failure frame, so a failure is first cleaned
 * up and then raised again to the caller. quire_free_document_memory is installed in the memory
 * globals as the procedure that gives up block text of open documents.
 */
#include "QuireGlobals.h"

#include "QuireAdjustment.h"
#include "QuirePageBreaks.h"
#include "QuirePagination.h"

#include "QuireBoundaries.h"
#include "QuireCaret.h"
#include "QuireDefaultLineBuilder.h"
#include "QuireDefaultProcs.h"
#include "QuireDevices.h"
#include "QuireDocument.h"
#include "QuireFailure.h"
#include "QuireHighlight.h"
#include "QuireLineBreaking.h"
#include "QuireMeasuring.h"
#include "QuireMemory.h"
#include "QuireMouse.h"
#include "QuireRecords.h"
#include "QuireScrolling.h"
#include "QuireTextBlocks.h"
#include "QuireTypingKeys.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint16_t kMeasureCachePriority = 224;
// The slots start with room for a few lines and keep that much over the
// longest block they have held, so measuring short texts never grows them:
// what they hold then does not depend on which blocks came before.
constexpr std::int16_t kMeasureCacheExtra = 256;

constexpr std::int32_t kLimits[4] = {48000, 10240, 16, 24};
constexpr std::uint16_t kControlCodes[kQuireControlCodeCount] = {13, 10, 9,  31, 8,   12, 14,
                                                                 28, 29, 30, 31, 127, 27, 0};
constexpr std::uint8_t kDefinitions[kQuireDefinitionCount] = {
    45, 46, 136, 155, 19, 146, 173, 173, 17, 39, 34, 212, 213, 210, 211, 201, 201};
constexpr std::uint8_t kBullet = 165;

// Does nothing, but gives quire_init_default_hooks a procedure to call without testing for null.
void DefaultPlatformHook(void*, std::int16_t) {}

// The platform's version as major.minor read as a real number, in 16.16.
std::int32_t SystemVersion()
{
    utsname name{};
    int major = 0;
    int minor = 0;
    if (uname(&name) == 0)
        std::sscanf(name.release, "%d.%d", &major, &minor);
    // The minor number counts as decimals, so 5.4 gives 353894 and ranks above 5.15, which gives
    // 337510. If uname fails, both parts stay 0 and so does the answer.
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d", major, minor);
    double value = 0;
    std::sscanf(text, "%lf", &value);
    return static_cast<std::int32_t>(value * 65536.0 + 0.5);
}

// Relies on the record having been cleared: if an allocation fails, the slots not yet reached
// still hold null, and DisposeMeasureCaches can walk over all of them.
void CreateMeasureCaches(quire_globals* globals)
{
    quire_memory_globals* memory = globals->memory_globals;
    for (auto& cache : globals->position_slots) {
        cache.positions =
            quire_new_memory(memory, sizeof(std::int32_t), 0, kMeasureCacheExtra, true);
        quire_set_memory_purge(cache.positions, kMeasureCachePriority, false);
        cache.types = quire_new_memory(memory, sizeof(std::int16_t), 0, kMeasureCacheExtra, true);
        quire_set_memory_purge(cache.types, kMeasureCachePriority, false);
        // The one field here whose start value differs from the cleared record; 0 could be the
        // start of a real block.
        cache.block_start = -1;
        cache.block_end = 0;
        cache.doc_id = 0;
        cache.use_count = 0;
        cache.last_used = 0;
        cache.progress = {};
    }
}

void DisposeMeasureCaches(quire_globals* globals)
{
    for (auto& cache : globals->position_slots) {
        cache.positions = quire_dispose_memory_or_null(cache.positions);
        cache.types = quire_dispose_memory_or_null(cache.types);
    }
    if (globals->overflow_positions) {
        // The count is in records of two refs each, so 3 records mean 6 refs to dispose of.
        const std::int32_t count = quire_get_memory_count(globals->overflow_positions);
        auto* pairs =
            reinterpret_cast<quire_memory_ref*>(quire_lock_memory(globals->overflow_positions));
        // The refs go before the array that holds them, since afterwards nothing would lead to
        // them.
        for (std::int32_t i = 0; i < 2 * count; ++i)
            quire_force_dispose_memory_or_null(pairs[i]);
        quire_unlock_memory(globals->overflow_positions);
        globals->overflow_positions = quire_force_dispose_memory(globals->overflow_positions);
    }
}

} // namespace

void quire_init_globals(quire_globals* globals, quire_memory_globals* memory_globals)
{
    std::memset(static_cast<void*>(globals), 0, sizeof *globals);
    globals->memory_globals = memory_globals;
    // Must be set before quire_init_default_hooks, which ends by calling it.
    globals->platform_hook = DefaultPlatformHook;
    quire_init_default_hooks(globals);
    memory_globals->free_memory_proc = quire_free_document_memory;
    // Runs outside the frame below because it undoes its own work and raises by itself when it
    // fails.
    quire_platform_init(globals);
    const auto failed = quire_run_in_frame(memory_globals, [&] { CreateMeasureCaches(globals); });
    if (failed) {
        // The failure was stopped at the frame, so everything made so far is released here before
        // the recorded error is raised again for the caller.
        DisposeMeasureCaches(globals);
        quire_platform_shutdown(globals);
        quire_raise_failure(memory_globals, memory_globals->last_error, nullptr);
    }
}

void quire_init_default_hooks(quire_globals* globals)
{
    quire_hook_record& hooks = globals->default_hooks;
    hooks.builder_notice = quire_default_builder_notice;
    hooks.piece_bytes = quire_default_piece_bytes;
    hooks.find_break = quire_default_find_break;
    hooks.build_line = quire_default_build_line;
    hooks.adjust_line = quire_adjust_line;
    hooks.place_line = quire_default_place_line;
    hooks.block_built = quire_block_built;
    hooks.load_block = quire_default_load_block_text;
    hooks.split_point = quire_default_split_point;
    hooks.normalize_font = quire_default_normalize_font;
    hooks.scroll_notice = quire_default_scroll_notice;
    hooks.auto_scroll = quire_default_auto_scroll;
    hooks.hit_test = quire_default_point_to_offset;
    hooks.smart_quote = quire_default_smart_quote;
    hooks.scroll_redraw_notice = quire_default_scroll_redraw_notice;
    hooks.draw_page_decoration = quire_default_draw_page_decoration;
    hooks.draw_notice = quire_default_draw_notice;
    hooks.progress = quire_default_progress;
    hooks.undo_notice = quire_default_undo_notice;
    hooks.text_changed = quire_default_text_changed;
    hooks.drag_end = quire_default_drag_end;
    hooks.page_change = quire_default_page_change;
    hooks.refine_class = quire_default_refine_class;
    hooks.spare = quire_default_spare;
    hooks.hold_typing = quire_default_hold_typing;
    hooks.paragraph_bounds = quire_paragraph_hook;
    hooks.erase = quire_default_erase;
    hooks.device_proc = quire_default_device_proc;
    hooks.highlight_region = quire_default_hilite_region;
    hooks.caret = quire_default_caret;
    hooks.blink = quire_default_blink_styles;
    quire_fill_default_style_procs(&globals->default_style.procs);
    quire_fill_default_par_procs(&globals->default_par.procs);
    // Called last, when every default is in place, so the platform can replace entries without
    // having them overwritten here.
    globals->platform_hook(globals, 0);
}

// Leaves memory_globals alone, as it was handed in by the caller of quire_init_globals.
void quire_shutdown_globals(quire_globals* globals)
{
    DisposeMeasureCaches(globals);
    quire_platform_shutdown(globals);
    globals->last_ref = quire_dispose_memory_or_null(globals->last_ref);
}

void quire_platform_init(quire_globals* globals)
{
    std::memcpy(globals->limits, kLimits, sizeof kLimits);
    std::memcpy(globals->control_codes, kControlCodes, sizeof kControlCodes);
    for (int i = 0; i < kQuireDefinitionCount; ++i)
        globals->definitions[i] = {1, {kDefinitions[i], 0, 0}};
    globals->bullet = {1, {kBullet, 0, 0}};
    quire_default_font_flags(&globals->default_font);
    quire_init_default_style(globals, &globals->default_style);
    // Comes after quire_fill_default_style_procs and quire_init_default_style, so this entry
    // stands whatever they stored there.
    globals->default_style.procs.char_info = quire_default_char_info;
    quire_init_default_tab_space(globals, &globals->default_par);
    // Must precede the making of the default device, because quire_init_device copies
    // default_bg_color into it.
    for (int i = 0; i < 3; ++i) {
        globals->default_bg_color[i] = 0xFFFF;
        globals->second_color[i] = 0xFFFF;
    }
    globals->word_after_device_flag = 1;
    globals->system_version = SystemVersion();
    // The bitmap contexts are the drawing layer's; until it installs them the
    // default device has none and draws nothing.
    quire_memory_globals* memory = globals->memory_globals;
    const auto failed = quire_run_in_frame(memory, [&] {
        quire_init_device(globals, globals->default_context, 0, &globals->default_device);
        globals->use_default_device = 0;
        globals->work_shape = quire_new_shape(memory, nullptr);
    });
    // Raises an out-of-memory code whatever the failure was, whereas quire_init_globals passes on
    // the last error.
    if (failed) {
        quire_platform_shutdown(globals);
        quire_raise_failure(memory, kQuireOutOfMemory, nullptr);
    }
}

void quire_platform_shutdown(quire_globals* globals)
{
    // The context procedures may not be installed, or may lack a release; the contexts are then
    // only forgotten.
    const quire_context_procs* procs = quire_get_context_procs();
    if (procs && procs->release_context) {
        if (globals->default_context)
            procs->release_context(globals->default_context);
        if (globals->measuring_context)
            procs->release_context(globals->measuring_context);
    }
    // Cleared so that a second shutdown does not release the same contexts again.
    globals->default_context = nullptr;
    globals->measuring_context = nullptr;
    quire_dispose_device(globals, &globals->default_device);
    globals->work_shape = quire_dispose_memory_or_null(globals->work_shape);
}

// Gives the default font the flag bit that quire_default_normalize_font sets, and the 3 it
// supplies when the long is 0.
void quire_default_font_flags(quire_font_info* font)
{
    font->font_flags = 4;
    quire_set_font_long_after_flags(font, 3);
}

void quire_default_normalize_font(quire_document_ref, quire_font_info* font)
{
    // An empty name starts with a zero byte in either form, as a terminator or as a length.
    const bool empty =
        (font->font_flags & kQuireFontNameIsC) ? font->name[0] == 0 : font->name[0] == 0;
    if (empty)
        return;
    font->font_flags &= static_cast<std::uint16_t>(~kQuireFontAnswersAlt);
    if (quire_font_long_after_flags(font) == 0)
        quire_set_font_long_after_flags(font, 3);
    quire_normalize_font_names(font);
    // The first byte is now the length. With a length of 5 the clearing starts at name[6] and runs
    // to the end of the field, so nothing of a longer earlier name stays behind.
    const std::uint8_t length = font->name[0];
    std::memset(font->name + 1 + length, 0, sizeof font->name - 1 - length);
    // Clears bits 1 to 3 and then sets bit 2 again, so 0x000F becomes 0x0005.
    font->font_flags = static_cast<std::uint16_t>((font->font_flags & 0xFFF1) | 4);
}

// Answers the number of bytes given up, which may be less than wanted, or 0 without a document
// list. served is the ref the memory is wanted for and is passed over, both as a document and as a
// block's text.
std::int32_t quire_free_document_memory(quire_memory_globals* memory_globals,
                                        quire_memory_ref served, std::int32_t wanted)
{
    quire_memory_ref list = memory_globals->document_list;
    if (!list)
        return 0;
    std::int32_t freed = 0;
    const std::int32_t count = quire_get_memory_count(list);
    // wanted is checked between documents, not between blocks. If 1000 bytes are wanted and two
    // documents yield 600 and 5000, the answer is 5600 and the third is not touched.
    for (std::int32_t i = 0; i < count && freed < wanted; ++i) {
        quire_document_ref ref = nullptr;
        quire_get_record(list, i, &ref);
        if (!ref || ref == served)
            continue;
        StLockedDocument document(ref);
        if (!document->source_file)
            continue;
        quire_rect visible{};
        quire_get_shape_bounds(document->vis_area, &visible);
        // Negating the factor gives the inverse ratio, which takes the visible area back to
        // unscaled coordinates: at 2/1 about 0, a right edge of 200 becomes 100.
        if (document->scaling.factor) {
            const quire_scaling inverse{document->scaling.origin_v, document->scaling.origin_h,
                                        -document->scaling.factor};
            quire_scale_rect(&inverse, nullptr, &visible);
        }
        // Moves the area from window to document coordinates: with origin.h 20 and
        // display_offset.h 100, a window h of 50 becomes 130.
        quire_offset_rect(&visible, document->display_offset.h - document->device.origin.h,
                          document->display_offset.v - document->device.origin.v);
        quire_inset_rect(&visible, 32, 32);
        // blocks points into the locked memory, so the lock is held for the whole loop; the skips
        // inside only go on to the next block and cannot miss the unlock.
        auto* blocks = static_cast<quire_text_block*>(quire_lock_memory(document->text_blocks));
        const std::int32_t block_count = quire_get_memory_count(document->text_blocks);
        for (std::int32_t b = 0; b < block_count; ++b) {
            quire_text_block& block = blocks[b];
            if (block.load_flags & (kQuireTextTouched | kQuireLinesBuilding))
                continue;
            // Locked text may have a pointer out to it, which disposing would leave dangling.
            if (!block.text || block.text == served || quire_get_lock_count(block.text) ||
                (quire_get_memory_purge(block.text) & kQuireSpilled))
                continue;
            // For blocks flagged for a rebuild or a move the bounds are not consulted at all.
            if ((block.flags & (kQuireBlockRebuild | kQuireBlockMove)) ||
                !quire_sect_rect(&block.bounds, &visible, nullptr)) {
                // The size is read first, because the ref is no longer usable once disposed of.
                freed += quire_get_memory_byte_size(block.text);
                block.text = quire_dispose_memory(block.text);
            }
        }
        quire_unlock_memory(document->text_blocks);
    }
    return freed;
}
