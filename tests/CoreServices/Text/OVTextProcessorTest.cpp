/*
 * Checks the processor that works through ranges of a text in limited passes. Ranges wait in a
 * pending or a priority queue, and each DoPeriodicAction passes some of them to ProcessRange, up
 * to the chunk size and normally within the visible text. Edits reach registered processors
 * through one shared registry, which shifts their queued ranges and queues the edited spot with
 * priority. Most tests queue ranges or edit the text, run passes and compare what was processed
 * with what is left in the queues.
 */
#include "OVTextProcessor.h"
#include "OVException.h"
#include "OVStringText.h"
#include "OVTextProcessorRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Range = OVGenericRange<int>;
using Ranges = std::vector<Range>;

// Copies the region into a vector so that it can be compared with a plain list of ranges.
Ranges TextProcessorRegionRanges(const OVRangeRegion& region)
{
    return Ranges(region.begin(), region.end());
}

// Records the ranges it is given; can list ranges to queue again, mark its
// ranges dirty, try to queue during the pass or fail.
class RecordingProcessor : public OVTextProcessor
{
public:
    RecordingProcessor(OVTextInterface* text, bool registerProcessor = true)
        : OVTextProcessor(text, registerProcessor)
    {
        // A processor starts disabled and would do no work, so this switches it on for the tests.
        SetEnabled(true);
    }

    void ProcessRange(const Range& range, Ranges& requeue) override
    {
        // Recorded before the failure below, so a range whose work throws is listed too.
        mProcessed.push_back(range);
        if (mFail)
            throw OVException("The work failed.", 1);
        // The same list is handed back for each range processed, whatever that range was.
        requeue.insert(requeue.end(), mRequeue.begin(), mRequeue.end());
        if (mMarkDirty)
            ExtendDirtyRange(range);
        // Runs while the pass is still going on, when added ranges are dropped.
        if (mQueueDuringPass)
            AddRange({0, 1}, true);
    }

    std::int32_t GetChunkSize() const override
    {
        // Zero stands for the chunk size of the base class, which is 600.
        return mChunkSize ? mChunkSize : OVTextProcessor::GetChunkSize();
    }

    Ranges mProcessed;
    Ranges mRequeue;
    bool mMarkDirty = false;
    bool mQueueDuringPass = false;
    bool mFail = false;
    int mChunkSize = 0;
};

std::string Letters(int count)
{
    return std::string(static_cast<std::size_t>(count), 'a');
}

bool IsRegistered(const OVTextProcessor* processor)
{
    const auto& processors = OVTextProcessor::GetRegistry().GetProcessors();
    return std::find(processors.begin(), processors.end(), processor) != processors.end();
}

} // namespace

TEST(OVTextProcessorTest, StartsDisabledVisibleOnlyWithChunksOf600)
{
    OVStringText text(Letters(10));
    // Derives from the base directly because RecordingProcessor enables itself, which would hide
    // the defaults checked here.
    class Idle : public OVTextProcessor
    {
    public:
        using OVTextProcessor::OVTextProcessor;
        void ProcessRange(const Range&, Ranges&) override { ++mCalls; }
        int mCalls = 0;
    } processor(&text, false);
    EXPECT_FALSE(processor.IsEnabled());
    EXPECT_TRUE(processor.IsVisibleOnly());
    EXPECT_EQ(processor.GetChunkSize(), 600);
    EXPECT_FALSE(processor.RunsWhileTyping());

    // A range added while the processor is disabled is kept but does not count as work. Once the
    // processor is enabled, a single pass handles it.
    processor.AddRange({0, 10}, false);
    EXPECT_FALSE(processor.HasPendingWork());
    processor.DoPeriodicAction();
    EXPECT_EQ(processor.mCalls, 0);
    processor.SetEnabled(true);
    EXPECT_TRUE(processor.HasPendingWork());
    processor.DoPeriodicAction();
    EXPECT_EQ(processor.mCalls, 1);
    EXPECT_FALSE(processor.HasPendingWork());
}

TEST(OVTextProcessorTest, RegisteredProcessorsHearOfTheirTextsEditsUntilDestroyed)
{
    OVStringText text(Letters(200));
    OVStringText other(Letters(200));
    RecordingProcessor unregistered(&text, false);
    EXPECT_FALSE(IsRegistered(&unregistered));
    {
        RecordingProcessor processor(&text);
        RecordingProcessor otherProcessor(&other);
        EXPECT_TRUE(IsRegistered(&processor));

        text.Type(100, "x");
        // The typed letter covers {100, 101}, and the queued range reaches two characters further
        // on either side.
        EXPECT_EQ(TextProcessorRegionRanges(processor.GetPriorityRegion()), (Ranges{{98, 103}}));
        EXPECT_TRUE(otherProcessor.GetPriorityRegion().empty());
        EXPECT_TRUE(unregistered.GetPriorityRegion().empty());

        // Invalidating a text queues all of it as pending, without priority, and leaves the
        // processors of other texts alone.
        OVTextProcessor::GetRegistry().InvalidateText(&other);
        EXPECT_EQ(TextProcessorRegionRanges(otherProcessor.GetPendingRegion()), (Ranges{{0, 200}}));
        EXPECT_TRUE(otherProcessor.GetPriorityRegion().empty());
        EXPECT_TRUE(processor.GetPendingRegion().empty());
    }
    // Both registered processors went out of scope above. The registry is shared, so a processor
    // still alive elsewhere would also make this fail.
    EXPECT_TRUE(OVTextProcessor::GetRegistry().GetProcessors().empty());

    OVTextProcessorRegistry& registry = OVTextProcessor::GetRegistry();
    EXPECT_TRUE(registry.IsProcessingEnabled());
    registry.SetProcessingEnabled(false);
    EXPECT_FALSE(registry.IsProcessingEnabled());
    // Switched on again because the registry outlives this test and would stay off for those that
    // run later.
    registry.SetProcessingEnabled(true);
}

TEST(OVTextProcessorTest, EditsMoveTheQueuesAndQueueTheEditedRangeFirst)
{
    struct Case
    {
        const char* label;
        int offset;
        // Positive counts type that many letters at the offset; negative ones delete that many
        // characters starting there.
        int count;
        // Typing three at 20 falls inside {14, 30}, which grows to {14, 33}, while {50, 60} moves
        // to {53, 63}. Deleting {10, 15} cuts {5, 12} to {5, 10} and turns {14, 30} into {10, 25};
        // the two now touch and join as {5, 25}.
        Ranges pending;
        // The edited range widened by two on each side and clipped to the new text. A letter typed
        // at 200 makes the text 201 long, so the range is {198, 201}; deleting the last five
        // leaves 195 characters and gives {193, 195}.
        Ranges priority;
    };
    // The queues hold {5, 12}, {14, 30} and {50, 60} before each edit.
    const Case cases[] = {
        {"type one at 100", 100, 1, {{5, 12}, {14, 30}, {50, 60}}, {{98, 103}}},
        {"type three at 20", 20, 3, {{5, 12}, {14, 33}, {53, 63}}, {{18, 25}}},
        {"type at the start", 0, 2, {{7, 14}, {16, 32}, {52, 62}}, {{0, 4}}},
        {"type at the end", 200, 1, {{5, 12}, {14, 30}, {50, 60}}, {{198, 201}}},
        {"delete five at 10", 10, -5, {{5, 25}, {45, 55}}, {{8, 12}}},
        {"delete the last five", 195, -5, {{5, 12}, {14, 30}, {50, 60}}, {{193, 195}}},
    };
    for (const Case& c : cases) {
        OVStringText text(Letters(200));
        RecordingProcessor processor(&text);
        for (const Range& range : Ranges{{5, 12}, {14, 30}, {50, 60}})
            processor.AddRange(range, false);
        if (c.count > 0)
            text.Type(c.offset, Letters(c.count));
        else
            text.DeleteText(OVRangeSpec(c.offset, c.offset - c.count));
        EXPECT_EQ(TextProcessorRegionRanges(processor.GetPendingRegion()), c.pending) << c.label;
        EXPECT_EQ(TextProcessorRegionRanges(processor.GetPriorityRegion()), c.priority) << c.label;
    }
}

TEST(OVTextProcessorTest, DeletingRemovesTheDeletedTextFromBothQueues)
{
    OVStringText text(Letters(100));
    RecordingProcessor processor(&text);
    processor.AddRange({10, 15}, false);
    processor.AddRange({10, 15}, true);
    processor.AddRange({40, 50}, true);
    text.DeleteText(OVRangeSpec(10, 15));
    EXPECT_TRUE(processor.GetPendingRegion().empty());
    // The queued {10, 15} is gone and {40, 50} has moved back by five. The {8, 12} comes from the
    // deletion itself: an empty range at 10, widened by two on each side.
    EXPECT_EQ(TextProcessorRegionRanges(processor.GetPriorityRegion()),
              (Ranges{{8, 12}, {35, 45}}));
}

TEST(OVTextProcessorTest, AThousandVisibleCharactersTakeTwoPasses)
{
    OVStringText text(Letters(1000));
    RecordingProcessor processor(&text);
    processor.AddRange({0, 1000}, false);
    processor.DoPeriodicAction();
    // The range is cut at the chunk size of 600, and the other 400 characters stay queued for the
    // next pass.
    EXPECT_EQ(processor.mProcessed, (Ranges{{0, 600}}));
    EXPECT_EQ(TextProcessorRegionRanges(processor.GetPendingRegion()), (Ranges{{600, 1000}}));
    EXPECT_TRUE(processor.HasPendingWork());
    processor.DoPeriodicAction();
    EXPECT_EQ(processor.mProcessed, (Ranges{{0, 600}, {600, 1000}}));
    EXPECT_TRUE(processor.GetPendingRegion().empty());
    EXPECT_FALSE(processor.HasPendingWork());
}

TEST(OVTextProcessorTest, OnePassSharesItsBudgetOverSeveralRanges)
{
    OVStringText text(Letters(1000));
    RecordingProcessor processor(&text);
    processor.mChunkSize = 50;
    for (const Range& range : Ranges{{0, 20}, {100, 120}, {200, 300}})
        processor.AddRange(range, false);
    processor.DoPeriodicAction();
    // The first two ranges use 40 of the 50 characters, so the third gets the remaining 10 and its
    // rest stays pending.
    EXPECT_EQ(processor.mProcessed, (Ranges{{0, 20}, {100, 120}, {200, 210}}));
    EXPECT_EQ(TextProcessorRegionRanges(processor.GetPendingRegion()), (Ranges{{210, 300}}));
}

TEST(OVTextProcessorTest, PriorityRangesComeFirst)
{
    OVStringText text(Letters(1000));
    RecordingProcessor processor(&text);
    processor.AddRange({0, 100}, false);
    processor.AddRange({500, 510}, true);
    EXPECT_EQ(TextProcessorRegionRanges(processor.GetActiveRegion()), (Ranges{{500, 510}}));
    processor.DoPeriodicAction();
    // The priority range takes just 10 of the 600 characters, yet the pass does not go on to the
    // pending queue; {0, 100} has to wait for the next one.
    EXPECT_EQ(processor.mProcessed, (Ranges{{500, 510}}));
    processor.DoPeriodicAction();
    EXPECT_EQ(processor.mProcessed, (Ranges{{500, 510}, {0, 100}}));
}

TEST(OVTextProcessorTest, WorkOutsideTheVisibleTextWaits)
{
    OVStringText text(Letters(1000));
    text.SetVisibleRange({0, 100});
    RecordingProcessor processor(&text);
    processor.AddRange({500, 600}, false);
    processor.AddRange({700, 710}, true);
    EXPECT_FALSE(processor.HasPendingWork());
    processor.DoPeriodicAction();
    EXPECT_TRUE(processor.mProcessed.empty());
    // The pass did not drop the priority range that lies outside the visible text but moved it to
    // the pending queue.
    EXPECT_TRUE(processor.GetPriorityRegion().empty());
    EXPECT_EQ(TextProcessorRegionRanges(processor.GetPendingRegion()),
              (Ranges{{500, 600}, {700, 710}}));

    // Only the visible part of a range is done; the rest waits.
    processor.AddRange({50, 150}, false);
    EXPECT_TRUE(processor.HasPendingWork());
    processor.DoPeriodicAction();
    EXPECT_EQ(processor.mProcessed, (Ranges{{50, 100}}));
    EXPECT_EQ(TextProcessorRegionRanges(processor.GetPendingRegion()),
              (Ranges{{100, 150}, {500, 600}, {700, 710}}));
    // The pending queue still holds three ranges, but none is visible, so they do not count as
    // work.
    EXPECT_FALSE(processor.HasPendingWork());

    // A processor of the whole text does it all.
    processor.SetVisibleOnly(false);
    EXPECT_TRUE(processor.HasPendingWork());
    processor.DoPeriodicAction();
    // The three ranges left have 50, 100 and 10 characters, which fit into one chunk, so a single
    // pass reaches the last of them.
    EXPECT_EQ(processor.mProcessed.back(), Range(700, 710));
    EXPECT_TRUE(processor.GetPendingRegion().empty());
}

TEST(OVTextProcessorTest, RangesAreClippedToTheText)
{
    OVStringText text(Letters(30));
    RecordingProcessor processor(&text);
    // Without this the range would be limited by the visible text, and the test would not show the
    // clipping to the text itself.
    processor.SetVisibleOnly(false);
    processor.AddRange({-5, 50}, false);
    processor.DoPeriodicAction();
    EXPECT_EQ(processor.mProcessed, (Ranges{{0, 30}}));
}

TEST(OVTextProcessorTest, ListedRangesAreQueuedAgainAndRangesAddedDuringAPassAreDropped)
{
    OVStringText text(Letters(100));
    RecordingProcessor processor(&text);
    processor.mRequeue = {{5, 8}};
    processor.mQueueDuringPass = true;
    processor.AddRange({0, 20}, true);
    processor.DoPeriodicAction();
    EXPECT_FALSE(processor.IsProcessing());
    // The listed {5, 8} comes back with priority. The {0, 1} that the processor tried to add
    // during the pass is in neither queue.
    EXPECT_EQ(TextProcessorRegionRanges(processor.GetPriorityRegion()), (Ranges{{5, 8}}));
    EXPECT_TRUE(processor.GetPendingRegion().empty());
}

TEST(OVTextProcessorTest, TheViewIsRedrawnOnceWhenVisibleTextChangedItsLook)
{
    struct Case
    {
        Range queued;
        bool markDirty;
        int invalidations;
    };
    const Case cases[] = {
        {{10, 20}, true, 1},
        {{10, 20}, false, 0},
        {{200, 300}, true, 0},
    };
    for (const Case& c : cases) {
        OVStringText text(Letters(400));
        text.SetVisibleRange({0, 100});
        RecordingProcessor processor(&text);
        // Lets the pass process {200, 300} although only {0, 100} is visible. The work is done and
        // marked dirty, but nothing on view changed, so no redraw is expected.
        processor.SetVisibleOnly(false);
        processor.mMarkDirty = c.markDirty;
        processor.AddRange(c.queued, false);
        // A second range in the same pass, {25, 30} after {10, 20}, shows that the view is redrawn
        // once for the pass and not once for each range.
        processor.AddRange({c.queued.mEnd + 5, c.queued.mEnd + 10}, false);
        processor.DoPeriodicAction();
        EXPECT_EQ(text.mInvalidateViewCount, c.invalidations) << c.queued.mStart;
        // The dirty range is emptied after the pass even when it caused no redraw, so it cannot
        // carry over into the next one.
        EXPECT_EQ(processor.GetDirtyRange(), Range(0, 0));
    }
}

TEST(OVTextProcessorTest, DirtyRangeGrowsToTheUnion)
{
    OVStringText text;
    RecordingProcessor processor(&text);
    processor.ExtendDirtyRange({10, 20});
    processor.ExtendDirtyRange({30, 40});
    // The result is one range that also covers the gap from 20 to 30.
    EXPECT_EQ(processor.GetDirtyRange(), Range(10, 40));
    processor.ClearDirtyRange();
    processor.ExtendDirtyRange({5, 6});
    // After clearing, the next range replaces the empty one. Joining it with {0, 0} would give {0,
    // 6} and mark too much.
    EXPECT_EQ(processor.GetDirtyRange(), Range(5, 6));
    // Even an empty range is widened by two on each side, which is how a deletion still gets its
    // surroundings queued.
    EXPECT_EQ(processor.ExtendRange({10, 10}), Range(8, 12));
}

TEST(OVTextProcessorTest, AFailedPassStillEndsThePass)
{
    OVStringText text(Letters(100));
    RecordingProcessor processor(&text);
    processor.mFail = true;
    processor.AddRange({0, 10}, false);
    EXPECT_THROW(processor.DoPeriodicAction(), OVException);
    // The processing state must end even when an exception leaves the pass. Otherwise the range
    // added next would be dropped as if it came during a pass, and the priority queue would stay
    // empty.
    EXPECT_FALSE(processor.IsProcessing());
    processor.AddRange({50, 60}, true);
    EXPECT_EQ(TextProcessorRegionRanges(processor.GetPriorityRegion()), (Ranges{{50, 60}}));
}
