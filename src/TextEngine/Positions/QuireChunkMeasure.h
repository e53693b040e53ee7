#pragma once

#include "QuireDocument.h"
#include "QuireStyleWalker.h"

#include <array>
#include <cstdint>

// Measures bytes from a walker's offset into positions (whose first entry is
// the start) and types a chunk at a time: a chunk per style run, link stretch
// and measuring limit. The chunks fall where they fall whatever is asked
// after, so the positions of the chunks measured so far are the ones
// measuring all of the bytes gives.
class QuireChunkMeasure
{
public:
    // ends_block: the last chunk ends the block. A measuring taken up again
    // starts from the bytes measured (the walker there) and the next chunk's
    // number; text, positions and types are from the first byte.
    QuireChunkMeasure(quire_document* document, quire_style_walker& walker,
                      const std::uint8_t* text, std::int32_t count, std::int32_t* positions,
                      std::uint16_t* types, bool ends_block, std::int32_t measured = 0,
                      std::int32_t chunk_index = 0);

    bool Done() const { return mDone >= mCount; }
    // The bytes measured so far.
    std::int32_t Measured() const { return mDone; }
    std::int32_t ChunkIndex() const { return mChunkIndex; }
    // Measures the next chunk.
    void Step();

    // Whether the walker's style is hidden in the document's text.
    static bool Hidden(const quire_document* document, const quire_style_walker& walker);
    // Installs the walker's font for measuring.
    static void InstallFont(quire_document* document, quire_style_walker& walker);

private:
    // The measuring limit is a style's, asked of its measuring once per
    // style of the range: a letter measured for every run cost a sixth of
    // measuring the runs themselves.
    struct StyleLimit
    {
        const quire_style_info* style;
        const quire_font_info* font;
        std::int16_t overlay;
        std::int32_t limit;
    };
    std::int32_t LimitOfStyle();

    quire_document* mDocument;
    quire_style_walker& mWalker;
    const std::uint8_t* mText;
    std::int32_t mCount;
    std::int32_t* mPositions;
    std::uint16_t* mTypes;
    bool mEndsBlock;
    std::int32_t mDone;
    std::int32_t mChunkIndex;
    std::array<StyleLimit, 8> mLimits{};
    std::size_t mKnown = 0;
};
