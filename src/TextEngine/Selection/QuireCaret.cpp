/*
 * Runs the blinking of the caret and of blinking text. quire_idle drives it: it reads the tick
 * clock, decides whether a blink is due, calls the blink hook, inserts waiting typed characters
 * and then passes the same verb to the caret hook. The default caret hook turns verbs into calls
 * of one installed drawing procedure and keeps the outcome in the document's shown bit and
 * caret_blink_time, which later verbs and the next idle call read.
 */
#include "QuireCaret.h"

#include "QuireDevices.h"
#include "QuireDrawing.h"
#include "QuireInsertion.h"
#include "QuireMemory.h"
#include "QuireRuns.h"
#include "QuireSelection.h"

#include <algorithm>
#include <chrono>

namespace {

quire_tick_source gTickSource = nullptr;
// While this is null, the caret verbs still update the shown bit and the blink time; just the
// drawing is left out.
quire_caret_draw_proc gCaretDrawing = nullptr;

bool CaretDocumentIsActive(const quire_document* d)
{
    return !(d->attributes & (kQuireInactive1 | kQuireInactive2));
}

} // namespace

void quire_set_tick_source(quire_tick_source source)
{
    gTickSource = source;
}

std::int32_t quire_get_ticks()
{
    if (gTickSource)
        return gTickSource();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Integer arithmetic turns milliseconds into ticks: 1500 ms gives 1500 * 60 / 1000 = 90.
    return static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count() * 60 / 1000);
}

void quire_set_caret_drawing(quire_caret_draw_proc proc)
{
    gCaretDrawing = proc;
}

void quire_default_caret(quire_document_ref ref, std::int16_t verb)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    if ((d->attributes & kQuireNoCaret) || (d->extended_attributes & kQuireCaretSuppressed))
        return;
    quire_selection_record* record = quire_selection_records(d);
    auto draw = [&] {
        if (gCaretDrawing)
            gCaretDrawing(record, d, verb);
    };
    // Read before the switch, because the cases below change the bit.
    const bool shown = d->attributes & kQuireCaretShown;
    switch (verb) {
    case kQuireCaretToggle:
        // The blink time is left alone here: quire_idle has already set it when it sends this
        // verb.
        draw();
        d->attributes ^= kQuireCaretShown;
        break;
    case kQuireCaretShow:
    case kQuireCaretForceShow:
        if (shown)
            break;
        draw();
        d->attributes |= kQuireCaretShown;
        // Restarting the period keeps a newly shown caret visible for a full 34 ticks of idling
        // before it toggles.
        d->caret_blink_time = quire_get_ticks();
        break;
    case kQuireCaretHide:
    case kQuireCaretDeactivate:
        // The procedure runs before the bit is cleared, so it can still see in the attributes
        // whether a caret was shown.
        draw();
        d->attributes &= ~kQuireCaretShown;
        d->caret_blink_time = quire_get_ticks();
        break;
    case kQuireCaretActivate:
        draw();
        if (!shown)
            d->caret_blink_time = quire_get_ticks();
        break;
    case kQuireCaretRedraw:
        if (shown)
            draw();
        break;
    case kQuireCaretLocate: {
        // Computed in place, so the stored record itself becomes current; the call with -1 below
        // then works from a copy of it.
        if (record->flags & kQuireSelectionStale)
            quire_compute_selection_point(d, record);
        quire_rect rect{};
        quire_get_offset_rect(ref, -1, &rect);
        d->caret_window_position = {rect.top + d->device.origin.v, rect.left + d->device.origin.h};
        break;
    }
    default:
        break;
    }
}

void quire_default_blink_styles(quire_document_ref ref, std::int16_t verb)
{
    if (verb != 1)
        return;
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    if (!CaretDocumentIsActive(d) && !(d->extended_attributes & kQuireBlinkWhenInactive))
        return;
    // Blinking text is rare and a long text has thousands of runs: the
    // styles are asked first, the runs walked only when one blinks.
    const auto* styles = static_cast<const quire_style_info*>(quire_lock_memory(d->style_table));
    const bool blinks =
        styles && std::any_of(styles, styles + quire_get_memory_count(d->style_table),
                              [](const quire_style_info& style) { return style.styles[24] != 0; });
    if (styles)
        quire_unlock_memory(d->style_table);
    if (!blinks)
        return;
    // The device is opened only once a blinking style is known to exist, so the usual idle call
    // costs no device work.
    if (d->hooks.device_proc)
        d->hooks.device_proc(ref, 0, &d->device);
    const std::int32_t runs = quire_get_memory_count(d->style_runs);
    // The last run only supplies the end of the one before it, hence i + 1. Runs are copied by
    // value, so no pointer into style_runs is held across the drawing call.
    for (std::int32_t i = 0; i + 1 < runs; ++i) {
        const quire_run run = quire_records_of<quire_run>(d->style_runs)[i];
        const std::int32_t end = quire_records_of<quire_run>(d->style_runs)[i + 1].offset;
        if (run.offset >= d->text_size)
            break;
        quire_style_info style{};
        quire_get_record(d->style_table, run.index, &style);
        if (style.styles[24] != 0 && end > run.offset)
            quire_draw_text_range(d, nullptr, run.offset, std::min(end, d->text_size), nullptr,
                                  nullptr, kQuireDrawChanged, 0);
    }
    if (d->hooks.device_proc)
        d->hooks.device_proc(ref, 1, &d->device);
}

bool quire_idle(quire_document_ref ref)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    const std::int32_t now = quire_get_ticks();
    // With the last blink at tick 1000, tick 1033 is not yet due and 1034 is. The time then
    // becomes now, not 1034 plus multiples, so a late call toggles once and does not catch up.
    const bool due = now - d->caret_blink_time >= kQuireBlinkTicks;
    if (due)
        d->caret_blink_time = now;
    const std::int16_t verb = due ? kQuireCaretToggle : kQuireCaretNothing;
    // Called before the activity test below, because the default blink hook makes its own test and
    // may serve an inactive document. It redraws on verb 1, which is the toggle verb.
    if (d->hooks.blink)
        d->hooks.blink(ref, verb);
    bool changed = false;
    if (d->attributes & (kQuireNoCaret | kQuireInactive1 | kQuireInactive2))
        return false;
    if (d->typing_buffer && quire_get_memory_count(d->typing_buffer) > 0) {
        const std::int32_t before = quire_get_memory_count(d->typing_buffer);
        quire_flush_typed_keys(ref);
        // The buffer is tested again because the flush may have dropped it; a missing buffer
        // counts as 0.
        changed = (d->typing_buffer ? quire_get_memory_count(d->typing_buffer) : 0) != before;
    }
    // Tested after the flush, so that the caret hook acts on the selection as typing left it.
    if (d->selection_count == 0 && d->hooks.caret) {
        if (d->hooks.device_proc)
            d->hooks.device_proc(ref, 0, &d->device);
        quire_set_clip(d, 0, d->vis_area);
        d->hooks.caret(ref, verb);
        if (d->hooks.device_proc)
            d->hooks.device_proc(ref, 1, &d->device);
    }
    return changed;
}
