#pragma once

#include "QuireDocInfo.h"
#include "QuireDocument.h"
#include "QuireGlobals.h"

#include <cstdint>

// Device modes of quire_new_document besides a graphics context.
constexpr std::intptr_t kQuireDeviceOnGlobalsContext = 0;
constexpr std::intptr_t kQuireDefaultDevice = -1;

// Creation and disposal. A creation that fails part-way disposes what it
// built and answers null.
quire_document_ref quire_new_document(quire_globals* globals, std::intptr_t device_mode,
                                      quire_shape vis, quire_shape page, quire_shape exclude,
                                      std::uint32_t attributes);
quire_document_ref quire_new_default_document(quire_globals* globals);
// Raises the failure instead of answering null.
quire_document_ref quire_new_document_like(quire_document_ref source);
quire_document_ref quire_duplicate_document(quire_document_ref source, bool share_vis,
                                            quire_shape vis, quire_shape page, quire_shape exclude,
                                            std::uint32_t attributes);
void quire_share_document_parts(quire_document_ref document, quire_document_ref source,
                                std::uint32_t flags);
void quire_dispose_document(quire_document_ref document);
void quire_dispose_child_document(quire_document_ref document);

// Fields.
quire_globals* quire_get_globals(quire_document_ref document);
std::uint32_t quire_get_attributes(quire_document_ref document);
bool quire_set_attributes(quire_document_ref document, std::uint32_t attributes);
std::uint32_t quire_get_extended_attributes(quire_document_ref document);
bool quire_set_extended_attributes(quire_document_ref document, std::uint32_t attributes);
std::int32_t quire_get_text_size(quire_document_ref document);
void* quire_get_user_pointer(quire_document_ref document);
void quire_set_user_pointer(quire_document_ref document, void* pointer);
std::int32_t quire_get_change_counter(quire_document_ref document);
void quire_set_change_counter(quire_document_ref document, std::int32_t value);
// How many run records the cleaning after changes has looked at so far.
std::int64_t quire_get_runs_examined(quire_document_ref document);
// How many blocks have had their lines built or placed again so far.
std::int64_t quire_get_blocks_laid_out(quire_document_ref document);
// How many lines have been measured or moved to a place so far.
std::int64_t quire_get_lines_placed(quire_document_ref document);
// How many style and paragraph runs drawing has stepped over so far.
std::int64_t quire_get_runs_walked(quire_document_ref document);
std::int32_t quire_get_owner_tag(quire_document_ref document);
// A non-zero tag is refused while another non-zero tag is stored.
bool quire_set_owner_tag(quire_document_ref document, std::int32_t tag);
std::int32_t quire_get_device_word(quire_document_ref document);
void quire_set_device_word(quire_document_ref document, std::int32_t value);
void quire_get_device_origin(quire_document_ref document, quire_point* out);
void quire_set_device_origin(quire_document_ref document, const quire_point* origin);
// Answers the origin and the scale as last requested.
void quire_get_scaling(quire_document_ref document, quire_scaling* out);
void quire_set_scaling(quire_document_ref document, const quire_scaling* scaling,
                       std::int16_t draw_mode);
void quire_get_hooks(quire_document_ref document, quire_hook_record* out);
void quire_set_hooks(quire_document_ref document, const quire_hook_record* hooks, bool invalidate);
void quire_get_device(quire_document_ref document, quire_device* out);
// The document owns the device from now on.
void quire_set_device(quire_document_ref document, const quire_device* device);
void quire_new_device_like(quire_document_ref document, quire_device* out);
void quire_get_doc_info(quire_document_ref document, quire_doc_info* out);
void quire_set_doc_info(quire_document_ref document, const quire_doc_info* info, bool invalidate,
                        std::int16_t draw_mode);
void quire_set_default_font(quire_document_ref document, const quire_font_info* font,
                            std::int16_t draw_mode);
void quire_set_default_paragraph(quire_document_ref document, const par_info* par,
                                 std::int16_t draw_mode);
void quire_set_default_style(quire_document_ref document, const quire_style_info* style,
                             std::int16_t draw_mode);
std::uint16_t quire_get_default_style(quire_document_ref document, quire_style_info* out);

// Areas. Each shape may be null.
void quire_get_areas(quire_document_ref document, quire_shape vis, quire_shape page,
                     quire_shape exclude);
void quire_set_areas(quire_document_ref document, quire_shape vis, quire_shape page,
                     quire_shape exclude);
void quire_offset_areas(quire_document_ref document, std::int32_t dh, std::int32_t dv, bool page,
                        bool vis, bool exclude);
quire_shape quire_get_vis_area(quire_document_ref document);
quire_shape quire_get_page_area(quire_document_ref document);
quire_shape quire_get_exclude_area(quire_document_ref document);

// Page-area rectangles, numbered from 1.
std::uint16_t quire_get_page_rect_count(quire_document_ref document);
void quire_get_page_rect(quire_document_ref document, std::int32_t n, bool apply_offset,
                         bool apply_scaling, quire_rect* out);
void quire_set_page_rect(quire_document_ref document, const quire_rect* rect, std::int32_t n,
                         std::int16_t draw_mode);
void quire_insert_page_rect(quire_document_ref document, const quire_rect* rect, std::int32_t n,
                            std::int32_t value, std::int16_t draw_mode);
void quire_delete_page_rect(quire_document_ref document, std::int32_t n, std::int16_t draw_mode);
void quire_swap_page_rects(quire_document_ref document, std::int32_t n, std::int32_t m,
                           std::int16_t draw_mode);
std::int32_t quire_get_page_value(quire_document_ref document, std::int32_t n);
void quire_set_page_value(quire_document_ref document, std::int32_t n, std::int32_t value);
std::uint16_t quire_find_page_rect(quire_document_ref document, const quire_point* point,
                                   quire_rect* out);

// The user table, indexed from -16.
void* quire_get_user_item(quire_document_ref document, std::int32_t n);
void quire_set_user_item(quire_document_ref document, std::int32_t n, void* pointer);
std::int32_t quire_next_user_item(quire_document_ref document);

// Position (from 1) in the memory globals' document list; 0 when absent.
std::int32_t quire_find_document(quire_memory_globals* globals, quire_document_ref document);

// Marks every text block for line building from scratch (no line of the
// old layout is kept) and bumps the change counter.
void quire_invalidate_all_text(quire_document* document);

// An offset brought into the text: -1 the first selection point, other
// negative values 0, values past the end the text size.
std::int32_t quire_clamp_offset(const quire_document* document, std::int32_t offset);

// The effective scaling becomes the requested one.
void quire_apply_scaling(quire_document* document);
// The current named style (from 0); set takes it from 1.
std::int32_t quire_get_current_named_style(quire_document_ref document);
void quire_set_current_named_style(quire_document_ref document, std::int32_t n);
