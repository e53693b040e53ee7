#pragma once

#include "QuireDocumentRef.h"
#include "QuireRect.h"

#include <cstdint>
#include <vector>

// How far down the pages each block of a document reaches, worked out block
// by block in text order (each block's lines built first) and kept, so that a
// print job asking for page after page walks each block's lines once, not
// every line before the page again at each page. Only valid while the layout
// holds still; blocks or page geometry that no longer match what was seen
// are worked out again.
class OVPageReach
{
public:
    // The index of the first block whose lines reach the page or a later one,
    // every block up to it built; the block count when none does.
    // The lines whose page is looked up are added to linesExamined.
    std::int32_t FirstBlockReaching(quire_document* document, std::int32_t page,
                                    std::int64_t& linesExamined);

    // The last page a block's lines reach (0 without lines), built first.
    static std::int32_t LastPageOfBlock(quire_document* document, std::int32_t index,
                                        std::int64_t& linesExamined);

private:
    struct SeenBlock
    {
        quire_memory_ref lines;
        std::int32_t start;
        std::int32_t end;
        quire_rect bounds;
        // The last page of this block and every block before it.
        std::int32_t reach;
    };
    struct Geometry
    {
        quire_rect firstArea;
        quire_rect pageBounds;
        std::int32_t flags;
        std::int32_t extraHeight;
        std::int32_t gapDown;
        std::int32_t gapAcross;
        friend bool operator==(const Geometry&, const Geometry&) = default;
    };

    void ForgetWhatChanged(quire_document* document);

    std::vector<SeenBlock> mSeen;
    Geometry mGeometry{};
};
