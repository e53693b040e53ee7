#pragma once

#include "QuireDevice.h"
#include "QuireDocument.h"
#include "QuireGeometry.h"
#include "QuireShape.h"

#include <cstdint>

// Draw modes.
constexpr std::int16_t kQuireDrawNone = 0;
constexpr std::int16_t kQuireDrawChanged = 1;
constexpr std::int16_t kQuireDrawOver = 2;
constexpr std::int16_t kQuireDrawNoGaps = 3;
constexpr std::int16_t kQuireDrawNoGaps2 = 4;
constexpr std::int16_t kQuireDrawErase = 5;
constexpr std::int16_t kQuireDrawEraseLines = 6;
constexpr std::int16_t kQuireDrawEraseLines2 = 7;
constexpr std::int16_t kQuireDrawErasePages = -32;

// Extended attribute bits that drawing reads.
constexpr std::uint32_t kQuireRebuildBeforeDrawing = 0x00002000;
constexpr std::uint32_t kQuireDecorateNextUpdate = 0x00400000;

// Piece flag: the piece's style asks for its line to be erased when drawn
// over.
constexpr std::uint16_t kQuirePieceEraseLine = 0x0020;
constexpr std::uint16_t kQuirePieceEndsWithTab = 0x0080;

// What hook entry 19 gets around a drawing.
struct quire_draw_notice
{
    quire_device* device;
    quire_rect clip_bounds;
    const quire_point* offset;
    std::int32_t start;
};

// Draws the lines from start to end (-1: the text end) of the locked
// document; answers the offset where the first line not drawn begins (the
// text size when drawing reached the end).
std::int32_t quire_draw_text_range(quire_document* document, quire_device* device,
                                   std::int32_t start, std::int32_t end, quire_shape vis,
                                   const quire_point* offset, std::int16_t mode,
                                   std::int16_t show_caret);
// The same, then the page decoration when it is due.
std::int32_t quire_update_text(quire_document* document, quire_device* device, std::int32_t start,
                               std::int32_t end, quire_shape vis, const quire_point* offset,
                               std::int16_t mode, std::int16_t show_caret);
// Draws the range with the caret shown, then the page decoration. Given
// shapes and device stand in for the document's during the call.
void quire_display(quire_document_ref document, const std::int32_t range[2], quire_device* device,
                   quire_shape vis, quire_shape page, const quire_point* offset, std::int16_t mode);
// The range's lines as quire_display draws them, without the page
// decoration: the pages around them stand as drawn.
void quire_display_text(quire_document_ref document, const std::int32_t range[2],
                        std::int16_t mode);
void quire_display_area(quire_document_ref document, quire_device* device, quire_shape vis,
                        quire_shape page, const quire_point* offset, std::int16_t mode);
// The whole text and its pages as quire_display_area draws them, but only
// where they meet the rectangle (in the vis area's coordinates): the lines
// and pages wholly outside it are neither drawn nor walked. The vis area
// stays the document's.
void quire_display_within(quire_document_ref document, const quire_rect* within, std::int16_t mode);
// quire_display from the start of line first to the end of line last.
void quire_display_lines(quire_document_ref document, std::int32_t first, std::int32_t last,
                         quire_device* device, quire_shape vis, quire_shape page,
                         const quire_point* offset, std::int16_t mode);
// The page decoration of every visible page through hook entry 18; mode -32
// erases the pages instead.
void quire_draw_pages(quire_document* document, quire_device* device, const quire_point* offset,
                      quire_shape vis, std::int16_t mode);
// The lines drawn and the pages decorated by every document of the process
// so far: tests count what an edit costs with them.
std::int64_t quire_lines_drawn();
std::int64_t quire_pages_decorated();
