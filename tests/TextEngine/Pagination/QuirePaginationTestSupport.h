/*
 * Sets up a document for the pagination tests, lays it out and reads back where each line landed.
 * A test sets the page rectangles and the text, may change paragraph records or hooks, and then
 * builds. Setting areas or text builds nothing by itself, so the line readers come after a build.
 * They copy plain values out of the blocks' line pieces, so results taken before an edit can be
 * compared with those taken after it.
 */
#pragma once

#include "QuireEditTestSupport.h"
#include "QuireEngineTestSupport.h"
#include "QuireLineBuilding.h"
#include "QuireMeasureTestSupport.h"
#include "QuirePageAreas.h"
#include "QuirePagination.h"
#include "QuirePositions.h"
#include "QuireRecords.h"
#include "QuireRuns.h"

#include <string>
#include <vector>

// Pages of ten 12-high lines, 432 wide.
constexpr std::int32_t kPage = 120;
// The order is top, left, bottom, right.
const quire_rect kOnePage{0, 0, kPage, 432};

// count one-line paragraphs of "line\r".
inline std::string ShortParagraphs(int count)
{
    // Each paragraph takes five bytes, so paragraph n starts at offset 5 * n; with ten to a page,
    // 25 of them put page starts at 50 and 100.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line\r";
    return text;
}

// A paragraph of words that fills lines of the 432-wide area.
inline std::string LongParagraph(int words)
{
    std::string text;
    for (int i = 0; i < words; ++i)
        text += "words ";
    // The return replaces the last space, so the length stays six bytes a word: 30 words give 180.
    // At least one word is needed, as back() requires a non-empty string.
    text.back() = '\r';
    return text;
}

// A document laid out with the engine's default procedures and the fixed
// measurer: lines 12 high, pages of one or more rectangles.
class QuirePaginationFixture : public QuireEngineFixture
{
protected:
    struct LineAt
    {
        std::int32_t start;
        std::int32_t area;
        std::int32_t top;
        std::int32_t bottom;
    };

    QuirePaginationFixture()
    {
        QuireUseTestMeasuring(&mGlobals);
        mDocument = quire_new_default_document(&mGlobals);
        LinesLaidOut() = 0;
        StLockedDocument(mDocument)->hooks.builder_notice = CountLineSteps;
    }

    // The lines the engine has laid out, again or for the first time: the
    // work of a layout, whatever the machine's speed.
    static std::int32_t& LinesLaidOut()
    {
        // Static because the hook receives no fixture pointer; the constructor therefore zeroes it
        // for each test.
        static std::int32_t lines = 0;
        return lines;
    }
    static void CountLineSteps(quire_document_ref, quire_line_builder*, std::int16_t verb)
    {
        if (verb == 1)
            ++LinesLaidOut();
    }
    ~QuirePaginationFixture() override { quire_dispose_document(mDocument); }

    void Areas(const std::vector<quire_rect>& rects, std::int32_t flags, std::int32_t gap = 0)
    {
        StLockedDocument d(mDocument);
        // Entry 0 is kept and zeroed while the rectangles of an earlier call are dropped; the
        // first area added becomes entry 1.
        quire_set_memory_count(d->page_area, 1);
        *reinterpret_cast<quire_rect*>(quire_memory_data(d->page_area)) = {};
        for (const quire_rect& rect : rects)
            quire_add_rect_to_shape(d->page_area, &rect);
        d->doc_info.flags = flags;
        d->doc_info.f10 = gap;
        quire_bounds_from_page_area(d.Get());
    }

    void Text(const std::string& text, std::vector<std::int32_t> sizes = {})
    {
        // Sizes are the byte lengths of the blocks, such as 125, 125 and 50 for 300 bytes; with
        // none given, the text is one block.
        if (sizes.empty())
            sizes = {static_cast<std::int32_t>(text.size())};
        SetText(mDocument, text, sizes);
        StLockedDocument d(mDocument);
        quire_forget_doc_positions(d.Get());
    }

    // Gives [start, end) a paragraph record of its own with this class_info.
    void ParClass(std::int32_t start, std::int32_t end, std::int16_t class_info)
    {
        QuireEditParagraphs(mDocument, start, end,
                            [class_info](par_info& par) { par.class_info = class_info; });
    }

    quire_text_block* Block(StLockedDocument& d, std::int32_t index)
    {
        return reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks)) + index;
    }

    void BuildAll()
    {
        StLockedDocument d(mDocument);
        const std::int32_t count = quire_get_memory_count(d->text_blocks);
        // Blocks are built in text order, since where one begins depends on the lines before it.
        // Nothing is invalidated here, so after an edit a block built earlier may only be moved;
        // Relayout invalidates first.
        for (std::int32_t i = 0; i < count; ++i)
            quire_build_block_lines(d.Get(), Block(d, i), nullptr, false);
        quire_update_doc_bounds(d.Get(), false);
    }

    void Relayout()
    {
        quire_invalidate_layout(mDocument, false, true);
        BuildAll();
    }

    std::vector<LineAt> Lines()
    {
        StLockedDocument d(mDocument);
        std::vector<LineAt> lines;
        const std::int32_t count = quire_get_memory_count(d->text_blocks);
        for (std::int32_t i = 0; i < count; ++i) {
            const quire_text_block* block = Block(d, i);
            const auto* piece =
                reinterpret_cast<const quire_line_piece*>(quire_memory_data(block->lines));
            // A line can have several pieces, and only the one flagged as its start is recorded.
            // Piece offsets count from the block: 5 in a block starting at 125 gives 130.
            for (; piece->flags != kQuirePieceTerminator; ++piece)
                if (piece->flags & kQuirePieceLineStart)
                    lines.push_back({block->start + piece->start, piece->area, piece->rect.top,
                                     piece->rect.bottom});
        }
        return lines;
    }

    LineAt Line(std::int32_t start)
    {
        for (const LineAt& line : Lines())
            if (line.start == start)
                return line;
        // The failure is not fatal, so the caller goes on with -1 in every field.
        ADD_FAILURE() << "no line at " << start;
        return {-1, -1, -1, -1};
    }

    // Text offsets where each area after the first begins.
    std::vector<std::int32_t> AreaStarts()
    {
        std::vector<std::int32_t> starts;
        // Starting from area 0 keeps the first page out of the result. Areas passed over without a
        // line add no entry: going from 0 to 2 gives one offset.
        std::int32_t area = 0;
        for (const LineAt& line : Lines())
            if (line.area != area) {
                area = line.area;
                starts.push_back(line.start);
            }
        return starts;
    }

    quire_document_ref mDocument;
};
