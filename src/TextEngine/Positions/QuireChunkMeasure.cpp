/*
 * Measures a range of text chunk by chunk, each chunk short enough to stay within one style run,
 * one link stretch and the style's measuring limit. Each step installs the font, picks the length,
 * fills positions and types, and then moves the walker, which belongs to the caller, to the
 * chunk's end. Steps must run in order, because a chunk continues from the position the one before
 * it wrote last.
 */
#include "QuireChunkMeasure.h"

#include "QuireMeasuring.h"
#include "QuirePositions.h"
#include "QuireRuns.h"

#include <algorithm>

namespace {

// Bytes from the walker to the next start or end of a link.
std::int32_t ToLinkBoundary(const quire_link* link, std::int32_t offset)
{
    // The largest value stands for no boundary, so it never wins the minimum in Step. For a link
    // from 10 to 20, offset 4 gives 6, offset 12 gives 8, and offset 20 gives none.
    if (!link || link->start >= link->end)
        return 0x7FFFFFFF;
    if (link->start > offset)
        return link->start - offset;
    if (link->end > offset)
        return link->end - offset;
    return 0x7FFFFFFF;
}

} // namespace

QuireChunkMeasure::QuireChunkMeasure(quire_document* document, quire_style_walker& walker,
                                     const std::uint8_t* text, std::int32_t count,
                                     std::int32_t* positions, std::uint16_t* types, bool ends_block,
                                     std::int32_t measured, std::int32_t chunk_index)
    : mDocument(document), mWalker(walker), mText(text), mCount(count), mPositions(positions),
      mTypes(types), mEndsBlock(ends_block), mDone(measured), mChunkIndex(chunk_index)
{}

bool QuireChunkMeasure::Hidden(const quire_document* document, const quire_style_walker& walker)
{
    return (document->attributes & kQuireHideText) && walker.style->styles[kQuireHidden];
}

void QuireChunkMeasure::InstallFont(quire_document* document, quire_style_walker& walker)
{
    if (walker.style->procs.install_font)
        walker.style->procs.install_font(document->self, walker.style, walker.font, nullptr,
                                         walker.overlay_sheet, 0);
}

std::int32_t QuireChunkMeasure::LimitOfStyle()
{
    // The limit depends on style, font and overlay together, so all three must match.
    for (std::size_t i = 0; i < mKnown; ++i)
        if (mLimits[i].style == mWalker.style && mLimits[i].font == mWalker.font &&
            mLimits[i].overlay == mWalker.overlay_sheet)
            return mLimits[i].limit;
    const std::int32_t limit = quire_chars_per_measure(mDocument, &mWalker);
    // Once the table is full, further styles are still measured correctly but are asked again each
    // time.
    if (mKnown < mLimits.size())
        mLimits[mKnown++] = {mWalker.style, mWalker.font, mWalker.overlay_sheet, limit};
    return limit;
}

void QuireChunkMeasure::Step()
{
    if (Done())
        return;
    quire_style_walker& walker = mWalker;
    // The font goes in first because LimitOfStyle may measure a letter with it.
    InstallFont(mDocument, walker);
    std::int32_t chunk = mCount - mDone;
    if (walker.next_style_run)
        chunk = std::min(chunk, walker.next_style_run->offset - walker.offset);
    chunk = std::min(chunk, ToLinkBoundary(walker.source_link, walker.offset));
    chunk = std::min(chunk, ToLinkBoundary(walker.target_link, walker.offset));
    chunk = std::min(chunk, LimitOfStyle());
    // At least one byte is taken, or a boundary at the walker's own offset would leave Step
    // without progress.
    chunk = std::max(chunk, 1);
    const bool last = mDone + chunk == mCount;
    // The chunk that ends the block is marked -1 and uses up no chunk number.
    const std::int32_t end_flag = last && mEndsBlock ? -1 : mChunkIndex++;
    std::int32_t* positions = mPositions + mDone;
    std::uint16_t* types = mTypes ? mTypes + mDone : nullptr;
    if (Hidden(mDocument, walker))
        quire_fill_hidden_positions(positions, types, chunk);
    else if (!walker.style->procs.measure) {
        // No measuring installed: no widths, but line endings still count.
        quire_fill_hidden_positions(positions, nullptr, chunk);
        quire_char_types(mDocument->globals, mText + mDone, chunk, positions, types);
    } else
        walker.style->procs.measure(mDocument->self, &walker, mText + mDone, chunk, 0, positions,
                                    types, 0, walker.offset, 0, end_flag);
    mDone += chunk;
    quire_walk_to(&walker, walker.offset + chunk);
}
