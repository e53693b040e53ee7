#pragma once

#include "QuireDocument.h"
#include "QuireSelectionRecord.h"

#include <cstdint>

// Caret verbs.
enum : std::int16_t
{
    kQuireCaretToggle = 1,
    kQuireCaretNothing = 2,
    kQuireCaretShow = 3,
    kQuireCaretHide = 4,
    kQuireCaretDeactivate = 5,
    kQuireCaretActivate = 6,
    kQuireCaretRedraw = 7,
    kQuireCaretForceShow = 8,
    kQuireCaretLocate = 9,
};

// Ticks since the last blink after which the caret blinks again.
constexpr std::int32_t kQuireBlinkTicks = 34;

// The engine's clock for blinking: 60 ticks a second. A null source
// restores the steady clock.
using quire_tick_source = std::int32_t (*)();
void quire_set_tick_source(quire_tick_source source);
std::int32_t quire_get_ticks();

// The platform's caret drawing, by caret verb.
using quire_caret_draw_proc = void (*)(quire_selection_record* record, quire_document* document,
                                       std::int16_t verb);
void quire_set_caret_drawing(quire_caret_draw_proc proc);

// Hook entry 10: the verb for the insertion point.
void quire_default_caret(quire_document_ref document, std::int16_t verb);
// Hook entry 11: verb 1 redraws the runs of blinking styles.
void quire_default_blink_styles(quire_document_ref document, std::int16_t verb);
// Blinks when due and inserts waiting typed characters; answers whether the
// count of those changed.
bool quire_idle(quire_document_ref document);
