/*
 * Checks how runs, each carrying data for a paragraph of a text, keep up with edits to that text.
 * An edit changes the text first and is then told to the manager as a signed length and a
 * position, because runs are fitted to the text as it stands after the change. The first tests
 * compare small edits with ranges worked out by hand. After them, WalkingRuns restates the rules
 * as linear scans, and a seeded random test drives manager and scans with the same steps,
 * comparing runs and queries after each step.
 */
#include "OVParagraphDataMgr.h"

#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVSPParagraphDataMgr.h"
#include "OVStreamObjectVector.h"
#include "OVTextParagraphRun.h"
#include "OVXML.h"
#include "OVXMLFactory.h"
#include "OVXMLUserDataCollection.h"
#include "QuireTextTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace {

// Paragraphs [0, 3), [3, 7), [7, 12) and [12, 15); runs on the second and
// the third.
const std::string kParagraphDataText = "Aa\rBbb\rCccc\rDd\r";

// An edit: the text deleted at the position, then the text inserted there,
// each reported to the manager as the text object reports the engine's
// changes (unless told not to).
struct Edit
{
    // Counted in the text as the earlier edits of the same case left it.
    int mPosition;
    int mDeleted;
    std::string mInserted;
    bool mReported = true;
};

// A run after the edits: its range and which of the first runs it is
// (0 and 1, told apart by their user data, which copies share).
struct RunSeen
{
    OVGenericRange<int> mRange;
    int mWhich;
    bool operator==(const RunSeen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison shows readable
// ranges.
void PrintTo(const RunSeen& run, std::ostream* out)
{
    *out << "[" << run.mRange.mStart << ", " << run.mRange.mEnd << ") run " << run.mWhich;
}

struct Case
{
    const char* mWhat;
    std::vector<Edit> mEdits;
    std::string mText;
    std::vector<RunSeen> mRuns;
    // The runs are fitted again afterwards from their starts alone.
    bool mRederive = false;
};

class OVParagraphDataMgrTest : public QuireTextTest
{
protected:
    void SetUp() override { SetText(mText, kParagraphDataText); }

    // Puts a run on the paragraph of each offset and answers the user data
    // collections that identify them.
    template <class Manager> std::vector<const void*> AddRuns(Manager& manager)
    {
        // The text has to be set first: placing a run looks up the paragraph range in it.
        manager.SetText(&mText);
        std::vector<const void*> ids;
        // Offset 5 falls in [3, 7) and 8 in [7, 12), so each run covers a whole paragraph although
        // neither offset is a paragraph's start.
        for (int offset : {5, 8}) {
            // The run class is taken from what GetRun returns, so one helper serves both kinds of
            // manager.
            typename std::remove_pointer_t<decltype(manager.GetRun(0))> data;
            // Kept only to be compared later; the address is never followed.
            ids.push_back(data.GetUserData().get());
            manager.SetRunData(data, offset);
        }
        return ids;
    }

    // A replacement is told as two changes at one position, each right after its own text change:
    // deleting 2 at 4 and inserting "xyz" gives TextChanged(-2, 4), then TextChanged(3, 4).
    template <class Manager> void Apply(Manager& manager, const Edit& edit)
    {
        if (edit.mDeleted > 0) {
            mText.ReplaceText("", OVRangeSpec(edit.mPosition, edit.mPosition + edit.mDeleted),
                              false, false);
            if (edit.mReported)
                manager.TextChanged(-edit.mDeleted, edit.mPosition);
        }
        if (!edit.mInserted.empty()) {
            mText.ReplaceText(edit.mInserted, OVRangeSpec(edit.mPosition, edit.mPosition), false,
                              false);
            if (edit.mReported)
                manager.TextChanged(static_cast<int>(edit.mInserted.size()), edit.mPosition);
        }
    }

    template <class Manager> std::vector<RunSeen> RunsAfter(const Case& c)
    {
        SetText(mText, kParagraphDataText);
        Manager manager;
        const std::vector<const void*> ids = AddRuns(manager);
        for (const Edit& edit : c.mEdits)
            Apply(manager, edit);
        // With the mark at 6 deleted but not reported, the runs still start at 3 and 7. Both
        // starts now lie in [3, 11), so refitting gives the same range twice and one of the two
        // goes.
        if (c.mRederive)
            manager.TextChanged(0, 0);
        EXPECT_EQ(Text(mText), c.mText);
        std::vector<RunSeen> runs;
        // GetRun answers null past the last run, which ends the loop.
        for (int i = 0; manager.GetRun(i); ++i) {
            const auto* run = manager.GetRun(i);
            // A run whose user data is neither of the first two gets the index 2, which matches no
            // expected run.
            const auto which = std::find(ids.begin(), ids.end(), run->GetUserData().get());
            runs.push_back({run->GetRange(), static_cast<int>(which - ids.begin())});
        }
        return runs;
    }

    OVQuireText mText{nullptr, nullptr};
};

TEST_F(OVParagraphDataMgrTest, RunsFollowTheirParagraphsThroughEdits)
{
    // Two rules explain most rows. An insertion at or before a run's start moves it, so a return
    // at 3 turns [3, 7) into [4, 8), while a return at 5 leaves the start at 3 and the range
    // shrinks to [3, 6). A deletion removes runs wholly inside it and pulls other starts back:
    // deleting [1, 9) drops [3, 7), moves the start 7 to 1, and the run becomes [0, 4).
    const Case cases[] = {
        {"typing inside a run's paragraph stretches it and moves the later run",
         {{4, 0, "x"}},
         "Aa\rBxbb\rCccc\rDd\r",
         {{{3, 8}, 0}, {{8, 13}, 1}}},
        {"typing after the last run moves nothing",
         {{13, 0, "x"}},
         "Aa\rBbb\rCccc\rDxd\r",
         {{{3, 7}, 0}, {{7, 12}, 1}}},
        {"typing before the first run moves both with their paragraphs",
         {{1, 0, "x"}},
         "Axa\rBbb\rCccc\rDd\r",
         {{{4, 8}, 0}, {{8, 13}, 1}}},
        {"a return at a paragraph's first character moves its run down",
         {{3, 0, "\r"}},
         "Aa\r\rBbb\rCccc\rDd\r",
         {{{4, 8}, 0}, {{8, 13}, 1}}},
        {"a return inside a paragraph leaves its run on the first part",
         {{5, 0, "\r"}},
         "Aa\rBb\rb\rCccc\rDd\r",
         {{{3, 6}, 0}, {{8, 13}, 1}}},
        {"a return before a paragraph's mark leaves its run where it is",
         {{6, 0, "\r"}},
         "Aa\rBbb\r\rCccc\rDd\r",
         {{{3, 7}, 0}, {{8, 13}, 1}}},
        {"pasted text with a return leaves the run on the first part",
         {{4, 0, "x\ry"}},
         "Aa\rBx\rybb\rCccc\rDd\r",
         {{{3, 6}, 0}, {{10, 15}, 1}}},
        {"a paragraph deleted from its start through its mark loses its run",
         {{3, 4, ""}},
         "Aa\rCccc\rDd\r",
         {{{3, 8}, 1}}},
        {"deleting both run paragraphs removes both runs", {{3, 9, ""}}, "Aa\rDd\r", {}},
        {"a run starting inside the deletion and reaching past it survives at its start",
         {{1, 8, ""}},
         "Acc\rDd\r",
         {{{0, 4}, 1}}},
        {"deleting the mark between two run paragraphs keeps the earlier run",
         {{6, 1, ""}},
         "Aa\rBbbCccc\rDd\r",
         {{{3, 11}, 0}}},
        {"deleting before the runs moves them",
         {{0, 1, ""}},
         "a\rBbb\rCccc\rDd\r",
         {{{2, 6}, 0}, {{6, 11}, 1}}},
        {"replacing text inside a run's paragraph",
         {{4, 2, "xyz"}},
         "Aa\rBxyz\rCccc\rDd\r",
         {{{3, 8}, 0}, {{8, 13}, 1}}},
        {"a change of 0 re-derives every run from its start and merges duplicates",
         {{6, 1, "", false}},
         "Aa\rBbbCccc\rDd\r",
         {{{3, 11}, 0}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // Both manager classes are held to the same table.
        EXPECT_EQ(RunsAfter<OVSPParagraphDataMgr>(c), c.mRuns) << "script";
        EXPECT_EQ(RunsAfter<OVParagraphDataMgr<OVTextParagraphRun>>(c), c.mRuns) << "rich text";
    }
}

// Deletions told together leave the runs where the same deletions told one
// at a time (from the last, each with the text as it then stood) leave them.
TEST_F(OVParagraphDataMgrTest, DeletionsToldTogetherLeaveWhatEachToldAloneLeaves)
{
    struct Deletions
    {
        const char* mWhat;
        // Rising and at least mLength apart, so that the deletions don't overlap.
        std::vector<int> mOffsets; // in the text before any deletion
        int mLength;
    };
    const Deletions cases[] = {
        {"one inside each run's paragraph", {4, 9}, 2},
        {"before, inside and after the runs", {0, 5, 13}, 1},
        {"a paragraph mark between the runs", {6}, 1},
        {"a whole run paragraph and the next one's start", {3, 7}, 4},
    };
    for (const Deletions& c : cases) {
        SCOPED_TRACE(c.mWhat);
        const auto runs = [this](OVSPParagraphDataMgr& manager) {
            std::vector<OVGenericRange<int>> ranges;
            for (int i = 0; manager.GetRun(i); ++i)
                ranges.push_back(manager.GetRun(i)->GetRange());
            return ranges;
        };
        SetText(mText, kParagraphDataText);
        OVSPParagraphDataMgr alone;
        AddRuns(alone);
        // Going from the last keeps the earlier offsets valid without adjusting them.
        for (auto offset = c.mOffsets.rbegin(); offset != c.mOffsets.rend(); ++offset)
            Apply(alone, {*offset, c.mLength, ""});
        const std::string text = Text(mText);
        const auto expected = runs(alone);

        SetText(mText, kParagraphDataText);
        OVSPParagraphDataMgr together;
        AddRuns(together);
        std::vector<int> now;
        // All the texts go before the manager hears of any, unlike the loop above, where each
        // deletion is reported at once.
        for (auto offset = c.mOffsets.rbegin(); offset != c.mOffsets.rend(); ++offset)
            mText.ReplaceText("", OVRangeSpec(*offset, *offset + c.mLength), false, false);
        // Each offset is lowered by what the deletions before it removed: 0, 5 and 13 with length
        // 1 are told as 0, 4 and 11, and 3 and 7 with length 4 both become 3.
        for (std::size_t k = 0; k < c.mOffsets.size(); ++k)
            now.push_back(c.mOffsets[k] - c.mLength * static_cast<int>(k));
        together.TextsDeleted(now, c.mLength);
        ASSERT_EQ(Text(mText), text);
        EXPECT_EQ(runs(together), expected);
    }
}

TEST_F(OVParagraphDataMgrTest, SetRunDataCopiesTheDataOntoTheParagraph)
{
    OVSPParagraphDataMgr manager;
    manager.SetText(&mText);
    OVSPParagraphRun data;
    data.SetNumber("12");
    data.SetCastListBuilt(true);
    manager.SetRunData(data, 9);
    // Changing the original after it was placed shows that the first run holds its own copy, still
    // numbered 12.
    data.SetNumber("1");
    // Placed second but found at index 0, since runs are kept in text order, not in order of
    // arrival.
    manager.SetRunData(data, 0);
    ASSERT_EQ(manager.GetRunCount(), 2u);
    EXPECT_EQ(manager.GetRun(0)->GetRange(), OVGenericRange<int>(0, 3));
    EXPECT_EQ(manager.GetRun(0)->GetNumber(), "1");
    EXPECT_EQ(manager.GetRun(1)->GetRange(), OVGenericRange<int>(7, 12));
    EXPECT_EQ(manager.GetRun(1)->GetNumber(), "12");
    // A new run takes the data, not the states of the moment.
    EXPECT_FALSE(manager.GetRun(1)->IsCastListBuilt());

    // Data of the other run class is refused and places no run.
    EXPECT_THROW(manager.SetRunData(OVTextParagraphRun({0, 3}), 4), std::bad_cast);
    EXPECT_EQ(manager.GetRunCount(), 2u);
}

TEST_F(OVParagraphDataMgrTest, RunsRemovedBeforeOthersLeaveThemTheirStates)
{
    OVSPParagraphDataMgr manager;
    AddRuns(manager);
    // A different state on each run, so that a state left behind at an index, rather than moving
    // with its run, would be noticed.
    manager.GetRun(0)->SetNoteIconHighlighted(true);
    manager.GetRun(1)->SetCastListBuilt(true);
    // Takes out the whole second paragraph; its run goes and the later one drops to index 0.
    mText.ReplaceText("", OVRangeSpec(3, 7), false, false);
    manager.TextChanged(-4, 3);
    ASSERT_EQ(manager.GetRunCount(), 1u);
    EXPECT_TRUE(manager.GetRun(0)->IsCastListBuilt());
    EXPECT_FALSE(manager.GetRun(0)->IsNoteIconHighlighted());
}

TEST_F(OVParagraphDataMgrTest, RunsReadFromAFileBeyondTheTextMoveWithoutOverflowing)
{
    std::vector<OVSPParagraphRun> stored;
    stored.emplace_back(OVGenericRange<int>{3, 7}, "1", "", "", 0, "");
    // Lies far past the 15 characters of the text, close enough to INT_MAX that adding 5 to either
    // end would overflow.
    stored.emplace_back(OVGenericRange<int>{INT_MAX - 3, INT_MAX}, "2", "", "", 0, "");
    OVMemObject memory(0, 256);
    {
        OVOStream writer(memory);
        OVStreamObjectVector<OVSPParagraphRun> list(&stored);
        writer.WriteObject(list);
    }
    // Writing left the position behind the data, so it goes back to the start for reading.
    memory.SetPosition(0);
    OVIStream reader(memory);
    OVSPParagraphDataMgr manager;
    manager.Read(reader);
    manager.SetText(&mText);
    // An unset run too, as a caller that has not yet placed it leaves it.
    manager.InsertRunAt(INT_MAX);

    mText.ReplaceText("xxxxx", OVRangeSpec(0, 0), false, false);
    // The first run is moved to 8 and fitted to its paragraph; the far one has both ends stopped
    // at INT_MAX.
    manager.TextChanged(5, 0);
    EXPECT_EQ(manager.GetRun(0)->GetRange(), OVGenericRange<int>(8, 12));
    EXPECT_EQ(manager.GetRun(1)->GetRange(), OVGenericRange<int>(INT_MAX, INT_MAX));

    // A deletion fits every run to the text again.
    mText.ReplaceText("", OVRangeSpec(0, 5), false, false);
    manager.TextChanged(-5, 0);
    // Runs from beyond the text may be fitted to the same paragraph and merge, so the exact count
    // is left open.
    ASSERT_GE(manager.GetRunCount(), 2u);
    EXPECT_EQ(manager.GetRun(0)->GetRange(), OVGenericRange<int>(3, 7));
    for (int i = 1; manager.GetRun(i); ++i)
        EXPECT_LE(manager.GetRun(i)->GetRange().mEnd, mText.GetTextLength()) << i;
}

TEST_F(OVParagraphDataMgrTest, UserDataOffsetsFollowTypingInTheirParagraph)
{
    OVParagraphDataMgr<OVTextParagraphRun> manager;
    manager.SetText(&mText);
    OVTextParagraphRun data;
    std::shared_ptr<OVXML> item = OVXMLFactory::Instance()->CreateXML();
    item->CreateDocument("root");
    item->CreateChild("Mark");
    // Counted from the paragraph's start at 3, so it marks the character at 5. The "x" typed at 4
    // moves that character to 6 and the offset to 3; the one typed at 7 lies behind it; deleting
    // [5, 7) then takes the marked character away.
    item->SetIntAttribute("Offset", 2);
    data.GetUserData()->Add(item);
    manager.SetRunData(data, 3);

    // The run's data shares this item, so reading it here shows what the manager wrote.
    const auto offset = [&] {
        item->SetCurrentNode(item->GetRootElement());
        item->GoToChild("Mark");
        return item->GetAttribute("Offset");
    };
    // "Bbb": typed before the offset, it moves; typed after it, it stays.
    mText.ReplaceText("x", OVRangeSpec(4, 4), false, false);
    manager.TextChanged(1, 4);
    EXPECT_EQ(offset(), "3");
    mText.ReplaceText("x", OVRangeSpec(7, 7), false, false);
    manager.TextChanged(1, 7);
    EXPECT_EQ(offset(), "3");
    // Deleted with the character it marked.
    mText.ReplaceText("", OVRangeSpec(5, 7), false, false);
    manager.TextChanged(-2, 5);
    EXPECT_EQ(offset(), "");
}

} // namespace

namespace {

// The manager's behaviour written as plain walks over every run, kept here
// as the measure the manager's own searches and partial refits must match
// in every state, damaged ones included.
class WalkingRuns
{
public:
    struct Run
    {
        OVGenericRange<int> mRange;
        std::string mLabel;
        // True for an unset run, {INT_MAX, 0}, and for an empty or reversed range. Such an end
        // bounds nothing, so the queries treat the run as reaching on without limit from its
        // start.
        bool IsOpenEnded() const { return mRange.mStart >= mRange.mEnd; }
        bool operator==(const Run&) const = default;
    };

    // Only a reference is kept: the text must outlive this object and must already be changed when
    // TextChanged is called.
    explicit WalkingRuns(const OVQuireText& text) : mText(text) {}

    std::vector<Run> mRuns;

    void TextChanged(int delta, int position)
    {
        if (mRuns.empty())
            return;
        // A delta of 0 takes the deletion path with an empty span, which refits every run and
        // merges neighbours that match. A delta of -4 at 3 becomes the span [3, 7). Widening
        // before the negation keeps INT_MIN from overflowing.
        if (delta > 0)
            Inserted(delta, position);
        else
            Deleted(position, Shifted(position, -static_cast<long long>(delta)));
    }

    // By end, the answer is the first run that ends after the position, or the run count if there
    // is none; by start, it is the last of the leading runs that start at or before it, or -1. For
    // [3, 7) and [7, 12), position 12 gives 2 and 1, and position 0 gives 0 and -1. Both scans
    // stop at the first run that fails the test, which matters when runs are out of order.
    int GetRunIndex(int position, bool byEnd) const
    {
        if (mRuns.empty())
            return -1;
        std::size_t i = 0;
        if (byEnd) {
            while (i < mRuns.size() && mRuns[i].mRange.mEnd <= position)
                ++i;
            return static_cast<int>(i);
        }
        while (i < mRuns.size() && mRuns[i].mRange.mStart <= position)
            ++i;
        return static_cast<int>(i) - 1;
    }

    // An existing run on the paragraph is not replaced. The new one goes in front of it, so a
    // later merge of the two keeps the newer.
    void SetRunData(const std::string& label, int offset)
    {
        Run run{mText.GetParagraphRange(offset), label};
        mRuns.insert(mRuns.begin() + InsertionIndex(offset), run);
    }

    // The run stays unset until the caller gives it a range. The reference holds only until the
    // list next changes.
    Run& InsertRunAt(int position)
    {
        return *mRuns.insert(mRuns.begin() + InsertionIndex(position),
                             Run{{INT_MAX, 0}, std::string()});
    }

    // Goes through to the end instead of stopping at a match, so the last matching run wins when
    // several cover the position. The pointer leads into mRuns and is lost when the list changes.
    const Run* FindRunAt(int position) const
    {
        const Run* found = nullptr;
        for (const Run& run : mRuns) {
            if (run.mRange.mStart <= position && (run.IsOpenEnded() || run.mRange.mEnd > position))
                found = &run;
        }
        return found;
    }

    // Only a run's start decides: [3, 7) is not in the range [4, 10) although it reaches into it.
    // For an open-ended run the upper limit is not applied.
    std::vector<std::string> GetRunsInRange(const OVGenericRange<int>& range) const
    {
        std::vector<std::string> labels;
        for (const Run& run : mRuns) {
            const int start = run.mRange.mStart;
            if (start >= range.mStart && (run.IsOpenEnded() || start < range.mEnd))
                labels.push_back(run.mLabel);
        }
        return labels;
    }

private:
    // Adds in 64 bits and stops at the limits of int, so runs near INT_MAX don't wrap round.
    static int Shifted(int value, long long distance)
    {
        return static_cast<int>(std::clamp<long long>(value + distance, INT_MIN, INT_MAX));
    }

    // The same scan as GetRunIndex by end, but an empty list gives 0, a valid place to insert,
    // instead of -1.
    std::size_t InsertionIndex(int position) const
    {
        std::size_t i = 0;
        while (i < mRuns.size() && mRuns[i].mRange.mEnd <= position)
            ++i;
        return i;
    }

    // Takes the whole paragraph range around a probe, so the old end has no part in the result.
    // With adjust, offset is the place of the edit and the probe comes from the run's start;
    // without it, offset is the probe itself.
    void Refit(Run& run, bool adjust, int delta, int offset) const
    {
        if (adjust) {
            long long probe = run.mRange.mStart;
            // Inserting 1 at 3 moves the probe of [3, 7) to 4, while inserting at 5 leaves it at
            // 3. An open-ended run keeps its start.
            if (offset <= run.mRange.mStart && !run.IsOpenEnded())
                probe += delta;
            offset = static_cast<int>(std::clamp<long long>(probe, INT_MIN, INT_MAX));
        }
        run.mRange = mText.GetParagraphRange(offset);
    }

    // Only the run at the insertion is fitted to the text, since a typed return may have split its
    // paragraph. The runs after it just move by delta.
    void Inserted(int delta, int position)
    {
        std::size_t changed = mRuns.size();
        for (std::size_t i = 0; i < mRuns.size(); ++i) {
            const Run& run = mRuns[i];
            // An open-ended run may fail the test on its end, so one that starts exactly at the
            // position is also accepted.
            if (run.mRange.mEnd > position ||
                (run.IsOpenEnded() && run.mRange.mStart == position)) {
                changed = i;
                break;
            }
        }
        // No run ends after the position, yet the last one may have grown: text typed at the very
        // end of a last paragraph without a mark arrives at the run's old end.
        if (changed == mRuns.size()) {
            Refit(mRuns.back(), true, 0, position);
            return;
        }
        Refit(mRuns[changed], true, delta, position);
        // Both ends move without a look at the text, so a range that was damaged before stays
        // damaged.
        for (std::size_t i = changed + 1; i < mRuns.size(); ++i) {
            const OVGenericRange<int> range = mRuns[i].mRange;
            mRuns[i].mRange = {Shifted(range.mStart, delta), Shifted(range.mEnd, delta)};
        }
    }

    // The span [first, last) and the stored ranges are in offsets from before the deletion, so
    // whole runs have to be removed before anything is refitted.
    void Deleted(int first, int last)
    {
        // Open-ended runs are spared, as their end can't show that they lay inside the span.
        std::erase_if(mRuns, [first, last](const Run& run) {
            return !run.IsOpenEnded() && run.mRange.mStart >= first && run.mRange.mEnd <= last;
        });
        for (Run& run : mRuns) {
            const int start = run.mRange.mStart;
            int probe = start;
            // For the span [3, 7), a start at 12 moves to 8 and one at 5 falls back to 3. A start
            // equal to last also lands on first, the same as moving it by the span's length.
            if (start > last)
                probe = Shifted(start, -(static_cast<long long>(last) - first));
            else if (start > first)
                probe = first;
            Refit(run, false, 0, probe);
        }
        // Merges neighbours only and keeps the first of them. Equal ranges with a different one
        // between them both stay.
        const auto duplicates =
            std::unique(mRuns.begin(), mRuns.end(),
                        [](const Run& a, const Run& b) { return a.mRange == b.mRange; });
        mRuns.erase(duplicates, mRuns.end());
    }

    const OVQuireText& mText;
};

std::string LabelOf(const OVAbstractParagraphRun* run)
{
    // "null" stands for no run, so found and missing runs compare as plain text. A run of another
    // class makes the cast throw.
    return run ? dynamic_cast<const OVSPParagraphRun&>(*run).GetLabel() : "null";
}

// Copies the manager's runs into the walks' form, so that the two lists compare directly.
std::vector<WalkingRuns::Run> RunsOf(OVSPParagraphDataMgr& manager)
{
    std::vector<WalkingRuns::Run> runs;
    for (int i = 0; manager.GetRun(i); ++i)
        runs.push_back({manager.GetRun(i)->GetRange(), manager.GetRun(i)->GetLabel()});
    return runs;
}

void PrintTo(const WalkingRuns::Run& run, std::ostream* out)
{
    *out << "[" << run.mRange.mStart << ", " << run.mRange.mEnd << ") " << run.mLabel;
}

// Edits and run changes drawn at random, each followed by every query at
// every position, on the manager and on the walks side by side.
class OVParagraphDataMgrWalkTest : public OVParagraphDataMgrTest
{
protected:
    enum class Mix
    {
        // Only what the program does: runs placed on paragraphs, typing,
        // deleting, runs given their paragraph's range again.
        kProgram,
        // Runs also given any range, left unset, or read out of order.
        kDamaged,
    };

    // With items, a step may also put embedded items in at once.
    void Walk(Mix mix, unsigned seed, int steps, bool items = false)
    {
        // The standard fixes the numbers this engine gives for a seed. Taking remainders instead
        // of using a library distribution keeps the drawn values the same across standard
        // libraries.
        std::mt19937 random(seed);
        // Gives 0 for a count of zero or less, which avoids dividing by zero.
        const auto below = [&random](int n) {
            return static_cast<int>(random() % static_cast<unsigned>(std::max(n, 1)));
        };
        // Includes an empty paragraph and a last one without a mark, two edges where ranges are
        // easily off by one.
        SetText(mText, "Aa\rBbb\rCccc\rDd\rEeeee\rF\r\rGg\rHhh\rIi");
        OVSPParagraphDataMgr manager;
        manager.SetText(&mText);
        WalkingRuns walks(mText);
        // Each new run gets the next number as its label on both sides, so a mix-up shows even
        // where ranges agree.
        int labels = 0;
        const auto length = [&] { return mText.GetTextLength(); };
        // One draw in eight lies within 2 of INT_MAX and one runs from 0 down to -2; the others
        // reach at most 2 past the text.
        const auto anyOffset = [&]() -> int {
            switch (below(8)) {
            case 0:
                return INT_MAX - below(3);
            case 1:
                return -below(3);
            default:
                return below(length() + 3);
            }
        };
        for (int step = 0; step < steps; ++step) {
            // Operations 0 to 6 belong to both mixes and 7 to 9 only to the damaged one. With
            // items, about one step in four is turned into operation 10.
            int what = below(mix == Mix::kDamaged ? 10 : 7);
            if (items && below(4) == 0)
                what = 10;
            const int position = below(length() + 1);
            std::string trace = "step " + std::to_string(step) + " op " + std::to_string(what) +
                                " at " + std::to_string(position);
            switch (what) {
            case 0:
            case 1: {
                const std::string label = std::to_string(labels++);
                OVSPParagraphRun data;
                data.SetLabel(label);
                manager.SetRunData(data, position);
                walks.SetRunData(label, position);
                break;
            }
            case 2: {
                static const char* const kTyped[] = {"x", "\r", "yz", "q\rr", "\r\r"};
                const std::string typed = kTyped[below(5)];
                // The change in length is measured and passed on, not the size of the typed
                // string, so the report is right even if the text takes in a different number of
                // characters.
                const int before = length();
                mText.ReplaceText(typed, OVRangeSpec(position, position), false, false);
                if (length() == before)
                    break;
                manager.TextChanged(length() - before, position);
                walks.TextChanged(length() - before, position);
                break;
            }
            case 3:
            case 4: {
                // Mostly 1 to 3 characters, in one draw of three up to 12 so that whole paragraphs
                // go, and cut off at the text's end.
                const int count = std::min(1 + below(below(3) == 0 ? 12 : 3), length() - position);
                if (count <= 0)
                    break;
                // Reported as the text changed, as the text object reports
                // the engine's changes.
                const int before = length();
                mText.ReplaceText("", OVRangeSpec(position, position + count), false, false);
                const int deleted = before - length();
                manager.TextChanged(-deleted, position);
                walks.TextChanged(-deleted, position);
                trace += " deleting " + std::to_string(deleted);
                break;
            }
            case 5: {
                // A run found or placed and given its paragraph, as scene and
                // note code does.
                OVSPParagraphRun* run = manager.FindRunAt(position);
                const WalkingRuns::Run* walked = walks.FindRunAt(position);
                // Both sides must agree on whether there is a run before either pointer is used.
                ASSERT_EQ(run == nullptr, walked == nullptr) << trace;
                const OVGenericRange<int> paragraph = mText.GetParagraphRange(position);
                if (run) {
                    run->SetRange(paragraph);
                    const_cast<WalkingRuns::Run*>(walked)->mRange = paragraph;
                } else {
                    const std::string label = std::to_string(labels++);
                    // Inserted unset and given its paragraph at once, so the step ends without an
                    // unset run.
                    run = manager.InsertRunAt(position);
                    WalkingRuns::Run& added = walks.InsertRunAt(position);
                    run->SetRange(paragraph);
                    run->SetLabel(label);
                    added.mRange = paragraph;
                    added.mLabel = label;
                }
                break;
            }
            case 6:
                manager.TextChanged(0, position);
                walks.TextChanged(0, position);
                break;
            case 7: {
                // A run left unset by a caller that has not placed it yet.
                const std::string label = std::to_string(labels++);
                const int offset = anyOffset();
                // The label is set but not the range, so later steps have to cope with {INT_MAX,
                // 0}.
                manager.InsertRunAt(offset)->SetLabel(label);
                walks.InsertRunAt(offset).mLabel = label;
                break;
            }
            case 8:
            case 9: {
                // Any range on any run, as a damaged file or a careless caller
                // leaves it.
                if (walks.mRuns.empty())
                    break;
                const int index = below(static_cast<int>(walks.mRuns.size()));
                int start = anyOffset();
                // In a third of the draws the range is empty, which makes the run open-ended; the
                // swap below adds reversed ranges.
                int end = below(3) == 0 ? start : anyOffset();
                if (below(4) == 0)
                    std::swap(start, end);
                manager.GetRun(index)->SetRange({start, end});
                walks.mRuns[static_cast<std::size_t>(index)].mRange = {start, end};
                break;
            }
            case 10: {
                // Items put in at once, as a save puts its summaries in: the
                // text takes them all, then tells where each went, rising,
                // each in the text after the ones before it; now and then
                // told out of order.
                std::vector<int> offsets;
                for (int n = 1 + below(5); n > 0; --n)
                    offsets.push_back(below(length() + 1));
                std::sort(offsets.begin(), offsets.end());
                offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
                std::vector<int> told;
                for (std::size_t k = 0; k < offsets.size(); ++k) {
                    // Every "[]" before an item pushes it on by 2: the offsets 3 and 5 are told as
                    // 3 and 7.
                    told.push_back(offsets[k] + 2 * static_cast<int>(k));
                    mText.ReplaceText("[]", OVRangeSpec(told.back(), told.back()), false, false);
                }
                // Reversed only after the texts are in, so just the report is out of order.
                if (below(6) == 0)
                    std::reverse(told.begin(), told.end());
                manager.TextsInserted(told, 2);
                // The manager hears of all items in one call, the walks of one at a time, but both
                // already see the text with every item in it.
                for (const int at : told) {
                    walks.TextChanged(2, at);
                    trace += " item at " + std::to_string(at);
                }
                break;
            }
            }
            // A failed ASSERT leaves Walk, so the first step that differs is the one reported, not
            // the ones that follow from it.
            ASSERT_EQ(RunsOf(manager), walks.mRuns) << trace << " text " << Text(mText);
            for (int p = -1; p <= length() + 2; ++p) {
                SCOPED_TRACE(trace + " query " + std::to_string(p));
                ASSERT_EQ(LabelOf(manager.FindRunAt(p)),
                          walks.FindRunAt(p) ? walks.FindRunAt(p)->mLabel : "null");
                ASSERT_EQ(manager.GetRunIndex(p, true), walks.GetRunIndex(p, true));
                ASSERT_EQ(manager.GetRunIndex(p, false), walks.GetRunIndex(p, false));
                // Covers a reversed range, an empty one, one of a single character, a short one
                // and one without a practical limit.
                for (int end : {p - 1, p, p + 1, p + 5, INT_MAX}) {
                    std::vector<std::string> inRange;
                    for (OVAbstractParagraphRun* run : manager.GetRunsInRange({p, end}))
                        inRange.push_back(LabelOf(run));
                    ASSERT_EQ(inRange, walks.GetRunsInRange({p, end})) << end;
                }
            }
            // Kept apart from the loop above because p - 1 or p + 5 would overflow here; the range
            // query is left out for that reason.
            for (int p : {INT_MIN, INT_MAX - 1, INT_MAX}) {
                ASSERT_EQ(LabelOf(manager.FindRunAt(p)),
                          walks.FindRunAt(p) ? walks.FindRunAt(p)->mLabel : "null")
                    << trace << " query " << p;
                ASSERT_EQ(manager.GetRunIndex(p, true), walks.GetRunIndex(p, true)) << trace;
                ASSERT_EQ(manager.GetRunIndex(p, false), walks.GetRunIndex(p, false)) << trace;
            }
        }
    }
};

TEST_F(OVParagraphDataMgrWalkTest, TheProgramsEditsGiveTheWalksResults)
{
    // A failure ends only that seed's walk and the next seeds still run. The seed in the trace is
    // enough to repeat it.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Walk(Mix::kProgram, seed, 150);
    }
}

TEST_F(OVParagraphDataMgrWalkTest, DamagedRunsGiveTheWalksResults)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Walk(Mix::kDamaged, seed, 150);
    }
}

// Items put in at once among every other edit: the runs stand where each
// insertion told alone leaves them.
TEST_F(OVParagraphDataMgrWalkTest, ItemsPutInAtOnceGiveTheWalksResults)
{
    // The damaged mix matters here too: items then arrive among unset, reversed and unordered
    // runs.
    for (const Mix mix : {Mix::kProgram, Mix::kDamaged}) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            Walk(mix, seed, 150, true);
        }
    }
}

} // namespace
