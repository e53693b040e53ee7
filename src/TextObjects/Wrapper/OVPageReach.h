#pragma once

#include "QuireDocumentRef.h"

#include <cstdint>

// How far down the pages the blocks of a document reach. The blocks that
// stand where a build would leave them are searched, not walked: their lines
// run in text order down the pages. Past them the blocks are built one by
// one in text order, as far as the page asked for.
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
};
