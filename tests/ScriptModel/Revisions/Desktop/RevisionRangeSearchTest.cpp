/*
 * Checks the two searches that step through a text's revision marks, forward from an offset and
 * backward from it, for one set or, with -1, any set. The fixture lays out one sentence with known
 * runs and deletion places, and each test walks a table of offsets and compares the range that
 * comes back. A run answers as its span, a deletion as an empty range at its place, and a miss as
 * kNothingFound.
 */
#include "RevisionRunSearch.h"

#include "OVDeletionMgr.h"
#include "OVFontDesc.h"
#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// "The quick brown fox jumps over the lazy dog." in one Action paragraph:
// set 1 on "quick " [4, 10) and on "brown" [10, 15), in bold, so that two
// runs of the set meet at 10, and on "lazy" [35, 39); set 2 on "fox"
// [16, 19). Text of set 1 was deleted at 30, of set 2 at 25.
class RevisionRangeSearchTest : public ScriptTest
{
protected:
    RevisionRangeSearchTest() : mText(*mScript.GetText())
    {
        AddStandardElements(mScript);
        SetParagraphs(mScript,
                      {{OVElement::kActionType, "The quick brown fox jumps over the lazy dog."}});
        OVFontDesc bold;
        bold.SetStyle(1);
        mText.SetFontDesc(bold, OVRangeSpec(10, 15), false, false);
        mText.MarkRevision(1, OVRangeSpec(4, 15));
        mText.MarkRevision(1, OVRangeSpec(35, 39));
        mText.MarkRevision(2, OVRangeSpec(16, 19));
        mText.GetDeletionMgr()->SetDeletionRuns({{30, 1}, {25, 2}});
    }

    // The starts of the style runs of set 1 in [4, 15).
    std::vector<std::int32_t> RunStartsOfQuickBrown() const
    {
        std::vector<std::int32_t> starts;
        OVQuireParagraphIterator runs(mText, OVRangeSpec(4, 15), 0);
        while (quire_style_walker* record = runs.Next()) {
            const OVQuireParagraph run(record);
            // The start check drops a run that begins at 15, which is already outside the
            // half-open range.
            if (run.GetCustomStyle() == 1 && run.GetStart() < 15)
                starts.push_back(run.GetStart());
        }
        return starts;
    }

    // mText refers into mScript, so the script must stay declared first: members are built in this
    // order.
    OVScript mScript;
    OVSPText& mText;
};

struct RevisionSearchCase
{
    const char* mName;
    std::int32_t mOffset;
    std::int32_t mRevision;
    OVGenericRange<int> mFound;
};

// The start lies past the end, so no real answer, not even an empty one such as {30, 30}, can
// equal it.
const OVGenericRange<int> kNothingFound{INT_MAX, 0};

TEST_F(RevisionRangeSearchTest, NextFindsTheNearestRunOrDeletionOfTheSet)
{
    // The joining case proves something only while two runs really meet at 10. Were they one run,
    // {4, 15} would come back without any joining.
    ASSERT_EQ(RunStartsOfQuickBrown(), (std::vector<std::int32_t>{4, 10}));
    // The offset itself counts: a search from 30 finds the deletion at 30. A run already under way
    // is cut to the offset, so 5 gives {5, 15}.
    const std::vector<RevisionSearchCase> cases{
        {"adjacent runs join", 0, 1, {4, 15}},
        {"from inside a run", 5, 1, {5, 15}},
        {"from a run's first character", 4, 1, {4, 15}},
        {"a deletion before the next run", 15, 1, {30, 30}},
        {"a deletion at the offset", 30, 1, {30, 30}},
        {"the run after the deletion", 31, 1, {35, 39}},
        {"nothing after the last", 39, 1, kNothingFound},
        {"the other set's run", 0, 2, {16, 19}},
        {"the other set's deletion", 19, 2, {25, 25}},
        {"any set", 15, -1, {16, 19}},
        {"at the text's end", 45, 1, kNothingFound},
    };
    for (const RevisionSearchCase& c : cases)
        EXPECT_EQ(FindNextRevisionRange(mText, c.mOffset, c.mRevision), c.mFound) << c.mName;
}

TEST_F(RevisionRangeSearchTest, PreviousFindsTheLastRunOrDeletionBeforeTheOffset)
{
    // Here a deletion at the offset does not count: from 30 the one at 30 is passed over and {4,
    // 15} answers. A run is given whole even where it reaches past the offset, as from 12.
    const std::vector<RevisionSearchCase> cases{
        {"the last run ends after the deletion", 45, 1, {35, 39}},
        {"a deletion ends after the run before it", 35, 1, {30, 30}},
        {"runs that meet join", 30, 1, {4, 15}},
        {"a run reaching past the offset", 12, 1, {4, 15}},
        {"nothing before the first", 4, 1, kNothingFound},
        {"at the text's start", 0, 1, kNothingFound},
        {"the other set", 45, 2, {25, 25}},
        {"the other set's run", 25, 2, {16, 19}},
    };
    for (const RevisionSearchCase& c : cases)
        EXPECT_EQ(FindPreviousRevisionRange(mText, c.mOffset, c.mRevision), c.mFound) << c.mName;
}

} // namespace
