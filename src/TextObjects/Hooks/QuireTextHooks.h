#pragma once

#include "OVColor.h"
#include "QuireDocumentRef.h"
#include "QuireGeometry.h"

#include <cstdint>

// The program's procedures in the engine's per-document hook record, through
// which engine events reach the text objects. Each finds its text through the
// document's back pointer to the wrapper that owns it; for a document owned
// by no text of the expected class it does only what the engine's default
// does. No exception leaves a procedure: the engine has its own unwinding,
// and an exception crossing it would leave its locks held.

// Entries 2 (line adjustment), 14 (invisible marks), 18 (page background) and
// 26 (text changed), installed for every text object owning its document;
// all text is laid out again.
void InstallQuireTextHooks(quire_document_ref document);
// Entries 18 (page decoration), 20 (progress), 28 (drawing preparation) and
// 29 (page reserves), installed for paged texts; all text is laid out again.
void InstallMultiPageTextHooks(quire_document_ref document);

// Entry 2: the engine's adjustment, then the paragraph's negative
// leading_extra and the text's document leading: -1 takes 2 units off each
// line, 0 takes 1, 2 adds 1, any other value nothing.
void QuireLineAdjustmentHook(quire_document_ref document, quire_line_builder* builder,
                             quire_line_piece* first, std::int32_t count, quire_rect* line_rect,
                             par_info* par);
// Entry 14: the engine's marks, in the text's invisibles colour.
void QuireInvisiblesHook(quire_document_ref document, quire_style_walker* walker,
                         const std::uint8_t* text, std::int32_t start, std::int32_t count,
                         quire_draw_record* line, std::int32_t extra, std::int16_t mode);
// Entry 18 of a plain text: everything visible outside the page is painted
// in the document's page colour; nothing while the document prints.
void QuirePageBackgroundHook(quire_document_ref document, const quire_rect* rects,
                             std::int32_t count, std::int32_t page, const quire_point* offset,
                             std::int16_t mode, std::int32_t counter);
// Entry 18 of a paged text: the text's DrawPageDecoration for the page, the
// page background when that draws nothing.
void QuirePageDecorationHook(quire_document_ref document, const quire_rect* rects,
                             std::int32_t count, std::int32_t page, const quire_point* offset,
                             std::int16_t mode, std::int32_t counter);
// Entry 20: once a document has been read whole, its text's processors go
// over all of it again.
void QuireProgressHook(quire_document_ref document, std::int16_t verb, std::int32_t done,
                       std::int32_t total);
// Entry 26: the text's offsets and its processors' ranges follow the edit
// (delta > 0 inserted at offset, < 0 deleted there).
void QuireTextChangedHook(quire_document_ref document, std::int32_t offset, std::int32_t delta);
// Entry 28: the active view's drawing pass brackets the engine's device
// brackets while the text may draw and the window shows one pane.
void QuireDrawingPrepHook(quire_document_ref document, std::int16_t verb, quire_device* device);
// Entry 29: the paged text's top and bottom reserves as the page's top and
// bottom insets.
void QuirePageReservesHook(quire_document_ref document, std::int32_t page, quire_rect* insets);

// How the invisibles hook gives a drawing context its fill colour; the
// platform layer registers it with the graphics bridge. Without one the
// marks keep the context's colour.
using QuireFillColorSetter = void (*)(void* context, const OVColor& color);
void RegisterQuireFillColorSetter(QuireFillColorSetter setter);
