/*
 * Declares the procedures that fill hook and procedure slots when nothing else has been installed,
 * together with a few platform procedures. quire_init_default_hooks stores the first group in the
 * globals' default_hooks, one procedure per entry; the style and paragraph groups play the same
 * part for style and paragraph records. Because the hook defaults are assigned as plain function
 * pointers, a signature changed here must be changed in the hook record's entry as well.
 */
#pragma once

#include "QuireHookRecord.h"
#include "QuireStyleProcs.h"

#include <cstdint>

// Defaults of the hook entries that only notify, or answer a constant.
void quire_default_builder_notice(quire_document_ref, quire_line_builder*, std::int16_t);
std::int32_t quire_default_piece_bytes(quire_document_ref, quire_line_builder*, const std::uint8_t*,
                                       quire_line_piece*, std::int32_t, std::int32_t count);
void quire_default_scroll_notice(quire_document_ref, std::int32_t, std::int32_t, std::int16_t);
void quire_default_scroll_redraw_notice(quire_document_ref, quire_shape, const quire_point*,
                                        std::int16_t);
// The rect and the point are const, so a procedure with this signature can read them but not move
// them.
void quire_default_draw_page_decoration(quire_document_ref, const quire_rect*, std::int32_t,
                                        std::int32_t, const quire_point*, std::int16_t,
                                        std::int32_t);
// The last argument is untyped, so the caller and a replacement must agree on what it points to;
// the compiler cannot check it.
void quire_default_draw_notice(quire_document_ref, std::int16_t, void*);
void quire_default_progress(quire_document_ref, std::int16_t, std::int32_t, std::int32_t);
void quire_default_undo_notice(quire_document_ref, void*, void*, std::int16_t);
void quire_default_text_changed(quire_document_ref, std::int32_t, std::int32_t);
void quire_default_drag_end(quire_document_ref, std::int16_t, std::int32_t, std::int32_t,
                            const std::int32_t*, const std::int32_t*);
// Unlike the page decoration entry, this one gets a rect that is not const, so a replacement is
// able to alter it.
void quire_default_page_change(quire_document_ref, std::int32_t, quire_rect*);
std::int32_t quire_default_refine_class(quire_document_ref, const std::uint8_t*, std::int32_t,
                                        quire_style_info*, quire_font_info*,
                                        std::int32_t char_class);
// Has a slot in the hook record like the others, so that entry does not stay at the null left by
// the memset in quire_init_globals.
std::int32_t quire_default_spare(quire_document_ref);
std::int32_t quire_default_hold_typing(quire_document_ref, const std::uint8_t*, std::int32_t);

// Defaults of the style procedures that only notify, or answer 0.
std::int32_t quire_default_transform_text(quire_document_ref, quire_style_walker*, std::uint8_t*,
                                          std::int32_t, quire_memory_ref, std::int32_t);
void quire_default_duplicate(quire_document_ref, quire_document_ref, std::int16_t, quire_memory_ref,
                             void*);
void quire_default_delete_record(quire_document_ref, quire_globals*, std::int16_t, quire_memory_ref,
                                 void*);
// The three records have the same type, so swapped arguments compile without complaint; a
// replacement must keep the order.
void quire_default_alter_style(quire_document_ref, quire_style_info*, quire_style_info*,
                               quire_style_info*);
void quire_default_prepare_save(quire_document_ref, quire_style_info*);
void quire_default_undo_hook(quire_document_ref, void*, std::int16_t, quire_style_info*,
                             std::int32_t, std::int32_t, const std::uint8_t*, std::int32_t);
std::int32_t quire_default_track_hook(quire_document_ref, std::int16_t, quire_selection_record*,
                                      quire_selection_record*, quire_style_walker*,
                                      const std::uint8_t*, quire_line_piece*, std::int32_t,
                                      std::int32_t);
void quire_default_range_hook(quire_document_ref, quire_style_walker*, std::int32_t, std::int32_t,
                              std::int16_t);

// Defaults of the paragraph procedures that only notify.
void quire_default_line_glitter(quire_document_ref, quire_style_walker*, std::int32_t, std::int32_t,
                                quire_text_block*, quire_line_piece*, quire_line_piece*,
                                quire_line_piece*, quire_line_piece*, const quire_rect*,
                                const quire_rect*, std::int16_t);
// As with quire_default_alter_style, only the position tells the three records apart.
void quire_default_alter_par(quire_document_ref, par_info*, par_info*, par_info*);

// Platform notices around font changes of paragraph records.
void quire_platform_par_font_change_begin(quire_document_ref document);
// Closes what quire_platform_par_font_change_begin opened, so it takes the same document and comes
// after the change.
void quire_platform_par_font_change_end(quire_document_ref document);
// Platform procedures no caller uses.
void quire_platform_spare_nothing();
std::int32_t quire_platform_spare_one();
std::int32_t quire_platform_spare_zero(std::int32_t* out);
