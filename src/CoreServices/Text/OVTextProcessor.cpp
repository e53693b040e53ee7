/*
 * Works through queued ranges of a text in slices. TextChanged shifts both queues to follow an
 * edit and queues the edited stretch with priority; AddRange wakes the timer, and DoPeriodicAction
 * runs Process. A pass picks one queue, clips its ranges, hands them to the subclass's
 * ProcessRange until the budget is spent, and then takes the covered stretch off that queue. The
 * processing flag and the dirty range are tied to the pass.
 */
#include "OVTextProcessor.h"

#include "OVPredefinedRangeSpecs.h"
#include "OVTextInterface.h"
#include "OVTextProcessorRegistry.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Ranges that do not meet come out with the start beyond the end: {10, 20} clipped to {30, 40}
// gives {30, 20}. Callers must treat that as empty.
OVGenericRange<int> Clip(const OVGenericRange<int>& range, const OVGenericRange<int>& limits)
{
    return {std::max(range.mStart, limits.mStart), std::min(range.mEnd, limits.mEnd)};
}

// Ends a pass even when the work of a range throws, so that the processor
// keeps accepting ranges.
class StProcessingPass
{
public:
    StProcessingPass(bool& processing, OVGenericRange<int>& dirty)
        : mProcessing(processing), mDirty(dirty)
    {
        mProcessing = true;
    }
    ~StProcessingPass()
    {
        // Process looks at the dirty range before its pass object goes out of scope, so clearing
        // it here loses nothing and the next pass starts empty.
        mDirty = {0, 0};
        mProcessing = false;
    }

    StProcessingPass(const StProcessingPass&) = delete;
    StProcessingPass& operator=(const StProcessingPass&) = delete;

private:
    bool& mProcessing;
    OVGenericRange<int>& mDirty;
};

} // namespace

OVTextProcessor::OVTextProcessor(OVTextInterface* text, bool registerProcessor)
    : mText(text), mEnabled(false), mVisibleOnly(true), mChunkSize(kDefaultChunkSize),
      mDirtyRange(0, 0), mProcessing(false)
{
    if (registerProcessor)
        GetRegistry().Add(this);
}

OVTextProcessor::~OVTextProcessor()
{
    // Called whether or not the constructor registered this processor, so Remove has to accept one
    // that was not added.
    GetRegistry().Remove(this);
}

OVTextProcessorRegistry& OVTextProcessor::GetRegistry()
{
    static OVTextProcessorRegistry registry;
    return registry;
}

void OVTextProcessor::SetInvoker(std::unique_ptr<OVPeriodicActionInvoker> invoker)
{
    mInvoker = std::move(invoker);
}

void OVTextProcessor::DoPeriodicAction()
{
    Process(GetChunkSize());
}

bool OVTextProcessor::HasPendingWork() const
{
    if (!mEnabled)
        return false;
    const OVRangeRegion active = GetActiveRegion();
    // Queued text outside the view does not count: with {500, 700} queued and {0, 400} visible the
    // answer is false.
    if (mVisibleOnly)
        return active.Intersects(GetVisibleRange());
    return !active.empty();
}

void OVTextProcessor::AddRange(const OVGenericRange<int>& range, bool priority)
{
    if (mProcessing)
        return;
    (priority ? mPriority : mPending).AddRange(range);
    // The timer sleeps while there is nothing to do.
    if (mInvoker)
        mInvoker->Resume();
}

void OVTextProcessor::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    // Ranges may have been queued while disabled, when HasPendingWork answers false, so the timer
    // is woken to look again.
    if (enabled && mInvoker)
        mInvoker->Resume();
}

std::int32_t OVTextProcessor::GetChunkSize() const
{
    return mChunkSize;
}

void OVTextProcessor::Process(std::int32_t budget)
{
    if (!mEnabled)
        return;
    // A reference, because the removal and requeueing below must change the chosen queue itself.
    // Ordinary ranges wait as long as the priority queue has something.
    OVRangeRegion& region = mPriority.empty() ? mPending : mPriority;
    if (region.empty())
        return;

    StProcessingPass pass(mProcessing, mDirtyRange);
    const OVGenericRange<int> visible = GetVisibleRange();
    const OVGenericRange<int> document = GetDocumentRange();
    // The maximum start stands for "nothing processed yet"; the first range worked on replaces it.
    OVGenericRange<int> processed(std::numeric_limits<int>::max(), 0);
    std::int32_t count = 0;
    std::vector<OVGenericRange<int>> requeue;

    // A copy: the region changes only once the pass is over.
    const std::vector<OVGenericRange<int>> ranges(region.begin(), region.end());
    for (const OVGenericRange<int>& queued : ranges) {
        if (count >= budget)
            break;
        // With {100, 900} queued, {300, 1200} visible and a document of {0, 1000}, the range
        // becomes {300, 900}; a remaining budget of 200 then cuts it to {300, 500}.
        OVGenericRange<int> range = mVisibleOnly ? Clip(queued, visible) : queued;
        range = Clip(range, document);
        if (range.mStart >= range.mEnd)
            continue;
        const std::int32_t remaining = budget - count;
        if (range.mEnd - range.mStart > remaining)
            range.mEnd = range.mStart + remaining;
        ProcessRange(range, requeue);
        if (processed.mStart == std::numeric_limits<int>::max())
            processed.mStart = range.mStart;
        // The processed stretch runs from the first range's start to the last one's end. For {0,
        // 100} and {150, 400} with a budget of 200 it is {0, 250}, which leaves {250, 400} queued.
        processed.mEnd = range.mEnd;
        count += range.mEnd - range.mStart;
    }

    if (count > 0) {
        region.RemoveRange(processed);
        // Added after the removal, which would otherwise take out requeued ranges lying inside the
        // processed stretch.
        for (const OVGenericRange<int>& range : requeue)
            region.AddRange(range);
    } else {
        // Nothing here can be done now: what had priority waits with the rest.
        for (const OVGenericRange<int>& range : mPriority)
            mPending.AddRange(range);
        // Emptying the priority queue lets the next pass reach the ordinary ranges; otherwise
        // priority ranges outside the view would be picked each time. If the pass was already on
        // the ordinary queue, nothing moves.
        mPriority.clear();
    }

    // The dirty range grows when ExtendDirtyRange is called during the pass. Ranges that only
    // touch do not count as overlapping: dirty {10, 20} with visible {20, 50} causes no redraw.
    if (mDirtyRange.mStart < mDirtyRange.mEnd && mDirtyRange.mStart < visible.mEnd &&
        visible.mStart < mDirtyRange.mEnd)
        mText->InvalidateView();
}

OVGenericRange<int> OVTextProcessor::ExtendRange(const OVGenericRange<int>& range) const
{
    // Not limited to the text: an edit at offset 0 gives a start of -2, which TextChanged clips
    // away.
    return {range.mStart - 2, range.mEnd + 2};
}

OVGenericRange<int> OVTextProcessor::GetDocumentRange() const
{
    return mText->GetRange(kDocumentRangeSpec);
}

OVGenericRange<int> OVTextProcessor::GetVisibleRange() const
{
    return mText->GetRange(kVisibleRangeSpec);
}

OVGenericRange<int> OVTextProcessor::GetSelection() const
{
    return mText->GetRange(kSelectionRangeSpec);
}

void OVTextProcessor::ExtendDirtyRange(const OVGenericRange<int>& range)
{
    // An empty range is replaced, not merged: joining {0, 0} with {50, 60} would wrongly give {0,
    // 60}.
    if (mDirtyRange.mStart < mDirtyRange.mEnd)
        mDirtyRange = {std::min(mDirtyRange.mStart, range.mStart),
                       std::max(mDirtyRange.mEnd, range.mEnd)};
    else
        mDirtyRange = range;
}

void OVTextProcessor::AdjustForInsertion(std::int32_t offset, std::int32_t count)
{
    mPending.AdjustForInsert(offset, count);
    mPriority.AdjustForInsert(offset, count);
}

void OVTextProcessor::AdjustForDeletion(const OVGenericRange<int>& range)
{
    mPending.AdjustForDelete(range);
    mPriority.AdjustForDelete(range);
}

void OVTextProcessor::TextChanged(std::int32_t offset, std::int32_t count)
{
    // Inserting 3 characters at 10 makes this {10, 13} and queues {8, 15}. Deleting 4 there shifts
    // the queues by {10, 14} but leaves this at {10, 10}, so {8, 12} is queued, each within the
    // document.
    OVGenericRange<int> changed(offset, offset);
    if (count > 0) {
        AdjustForInsertion(offset, count);
        changed.mEnd = offset + count;
    } else {
        AdjustForDeletion({offset, offset - count});
    }
    // Queued after the shift, because this range is already in the offsets of the edited text and
    // must not be moved again.
    AddRange(Clip(ExtendRange(changed), GetDocumentRange()), true);
}

void OVTextProcessor::RemovePendingRange(const OVGenericRange<int>& range)
{
    mPending.RemoveRange(range);
    mPriority.RemoveRange(range);
}

OVRangeRegion OVTextProcessor::GetActiveRegion() const
{
    // Returns a copy, so changes a caller makes to it do not reach the queues.
    return mPriority.empty() ? mPending : mPriority;
}
