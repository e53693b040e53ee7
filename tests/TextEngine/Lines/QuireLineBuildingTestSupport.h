/*
 * Gives line-building tests a document whose lines can be built and read back. The fixture puts
 * its measuring and two hooks into the globals before it creates the document from them, and the
 * hooks write to one static record that the constructor empties. A test sets text, builds the
 * blocks, then reads the results as copied pieces or as one string a line. Reading needs built
 * lines, because both readers stop only at the terminator piece.
 */
#pragma once

#include "QuireEngineTestSupport.h"
#include "QuireLineBuilding.h"
#include "QuireMeasureTestSupport.h"
#include "QuirePageBreaks.h"
#include "QuirePositions.h"

#include <string>
#include <utility>
#include <vector>

// The engine's default procedures place and adjust lines; entry 25's is
// wrapped to record the result codes. One page area of one rectangle, 432
// wide, from the top.
struct QuireBuildRecord
{
    std::vector<std::int32_t> results; // entry 25's codes
    quire_rect mirror_rect{};
    quire_rect area_rect{};
};

// The hooks are plain functions that get no fixture pointer, so they reach the record through this
// one static instance.
inline QuireBuildRecord& QuireBuilt()
{
    static QuireBuildRecord record;
    return record;
}

// Logs the code, then hands on to the engine's own procedure and returns its answer, so recording
// does not alter the building.
inline std::int32_t QuireTestBlockBuilt(quire_document_ref document, quire_text_block* block,
                                        void* change, std::int32_t first, std::int32_t end,
                                        std::int32_t result)
{
    QuireBuilt().results.push_back(result);
    return quire_block_built(document, block, change, first, end, result);
}

inline void QuireTestBuilderNotice(quire_document_ref, quire_line_builder* builder,
                                   std::int16_t verb)
{
    // Other verbs leave the record alone. A later notice with verb 0 overwrites the rectangles, so
    // the last one stays.
    if (verb == 0) {
        QuireBuilt().mirror_rect = builder->mirror_rect;
        QuireBuilt().area_rect = *builder->cur_area;
    }
}

class QuireLineBuildingFixture : public QuireEngineFixture
{
protected:
    static constexpr std::int32_t kAreaWidth = 432;

    QuireLineBuildingFixture()
    {
        QuireUseTestMeasuring(&mGlobals);
        mGlobals.default_hooks.block_built = QuireTestBlockBuilt;
        mGlobals.default_hooks.builder_notice = QuireTestBuilderNotice;
        QuireBuilt() = {};
        mDocument = quire_new_default_document(&mGlobals);
        StLockedDocument d(mDocument);
        quire_set_memory_count(d->page_area, 2);
        // The data pointer is taken after the resize, which may move the memory.
        auto* rects = reinterpret_cast<quire_rect*>(quire_memory_data(d->page_area));
        rects[0] = {0, 0, 100000, kAreaWidth};
        rects[1] = rects[0];
    }
    ~QuireLineBuildingFixture() override { quire_dispose_document(mDocument); }

    void Text(const std::string& text)
    {
        SetText(mDocument, text, {static_cast<std::int32_t>(text.size())});
        StLockedDocument d(mDocument);
        quire_forget_doc_positions(d.Get());
    }

    // The pointer is good only while the document stays locked and the block table keeps its
    // place; the index is not checked.
    quire_text_block* Block(StLockedDocument& d, std::int32_t index = 0)
    {
        return reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks)) + index;
    }

    void BuildAll(quire_change_record* change = nullptr)
    {
        StLockedDocument d(mDocument);
        const std::int32_t count = quire_get_memory_count(d->text_blocks);
        for (std::int32_t i = 0; i < count; ++i)
            quire_build_block_lines(d.Get(), Block(d, i), change, false);
    }

    std::vector<quire_line_piece> Pieces(std::int32_t index = 0)
    {
        StLockedDocument d(mDocument);
        const auto* piece =
            reinterpret_cast<const quire_line_piece*>(quire_memory_data(Block(d, index)->lines));
        std::vector<quire_line_piece> pieces;
        for (; piece->flags != kQuirePieceTerminator; ++piece)
            pieces.push_back(*piece);
        return pieces;
    }

    // The text of each line.
    std::vector<std::string> Lines(std::int32_t index = 0)
    {
        StLockedDocument d(mDocument);
        const quire_text_block* block = Block(d, index);
        const std::string text(reinterpret_cast<const char*>(quire_memory_data(block->text)),
                               block->end - block->start);
        std::vector<std::string> lines;
        std::int32_t start = -1;
        const auto* piece =
            reinterpret_cast<const quire_line_piece*>(quire_memory_data(block->lines));
        for (; piece->flags != kQuirePieceTerminator; ++piece) {
            // A line may span several pieces, and only a flagged one opens a new line. Flagged
            // starts at 0 and 9, with the terminator at 12, give bytes 0-9 and 9-12.
            if (piece->flags & kQuirePieceLineStart) {
                if (start >= 0)
                    lines.push_back(text.substr(start, piece->start - start));
                start = piece->start;
            }
        }
        // The loop leaves the piece at the terminator, whose start closes the last line.
        if (start >= 0)
            lines.push_back(text.substr(start, piece->start - start));
        return lines;
    }

    quire_document_ref mDocument;
};
