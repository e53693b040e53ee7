/*
 * Steps one walker record through the formatting runs that overlap a clamped range. The first call
 * to Next or Previous positions the record; later calls move it to the neighbouring run, whose
 * bounds come from OVQuireParagraph. Each step returns the same record, so a caller must read what
 * it needs before stepping again.
 */
#include "OVQuireParagraphIterator.h"

#include "OVQuireParagraph.h"
#include "OVQuireText.h"
#include "QuireDocument.h"
#include "QuireMemory.h"
#include "QuireRuns.h"

#include <algorithm>

OVQuireParagraphIterator::OVQuireParagraphIterator(const OVQuireText& text,
                                                   const OVRangeSpec& range, std::int32_t mode)
    : mText(text), mMode(mode)
{
    const OVGenericRange<int> resolved = text.GetRange(range);
    mDocument = static_cast<quire_document*>(quire_lock_memory(mText.GetQuireRef()));
    const std::int32_t size = mDocument->text_size;
    mRangeStart = std::clamp(resolved.mStart, 0, size);
    // Clamping against the start turns a reversed range into an empty one: 50 to 20 becomes 50 to
    // 50.
    mRangeEnd = std::clamp(resolved.mEnd, mRangeStart, size);
}

OVQuireParagraphIterator::~OVQuireParagraphIterator()
{
    // This call pairs with the one in Start, so it is made only if a walk began, and before the
    // unlock because it still uses mDocument.
    if (mStarted)
        quire_prepare_style_walk(mDocument, 0, nullptr, WithParagraphs());
    quire_unlock_memory(mText.GetQuireRef());
}

bool OVQuireParagraphIterator::WithParagraphs() const
{
    return mMode != 0;
}

void OVQuireParagraphIterator::Start(std::int32_t offset)
{
    quire_prepare_style_walk(mDocument, offset, &mWalker, WithParagraphs());
    mStarted = true;
}

quire_style_walker* OVQuireParagraphIterator::Next()
{
    if (!mStarted) {
        Start(mRangeStart);
        return OVQuireParagraph(&mWalker).GetStart() < mRangeEnd ? &mWalker : nullptr;
    }
    const std::int32_t next = OVQuireParagraph(&mWalker).GetEnd();
    // A run end that does not lie past the walker's offset would repeat the same run forever, so
    // it ends the walk.
    if (next >= mRangeEnd || next <= mWalker.offset)
        return nullptr;
    mText.CountRunSteps(1);
    quire_walk_to(&mWalker, next);
    return &mWalker;
}

quire_style_walker* OVQuireParagraphIterator::Previous()
{
    if (!mStarted) {
        // The run that holds the range's last character comes first.
        Start(mRangeEnd > mRangeStart ? mRangeEnd - 1 : mRangeStart);
        return OVQuireParagraph(&mWalker).GetStart() < mRangeEnd ? &mWalker : nullptr;
    }
    const std::int32_t start = OVQuireParagraph(&mWalker).GetStart();
    if (start <= mRangeStart)
        return nullptr;
    mText.CountRunSteps(1);
    // One character before this run's start lies in the run before it.
    quire_walk_to(&mWalker, start - 1);
    return &mWalker;
}
