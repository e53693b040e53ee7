/*
 * Checks how the manager orders, finds, inserts and stores the runs that hold data for paragraphs.
 * Runs are kept by position, and both lookup and insertion depend on their ranges, so a run fresh
 * from InsertRunAt needs its range set before the next one is placed. The fixture covers adjoining
 * runs, a gap and an open-ended run. The stream tests compare exact bytes, read them back and feed
 * in damaged data, which must leave no runs behind.
 */
#include "OVSPParagraphDataMgr.h"

#include "OVIDataStream.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVOStream.h"
#include "OVStreamObjectVector.h"
#include "OVTestApp.h"
#include "OVTextParagraphRun.h"
#include "OVXMLUserDataCollection.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A run placed by the manager and given its range and label by hand, as a
// feature storing data for a paragraph does.
OVSPParagraphRun& AddRun(OVSPParagraphDataMgr& manager, OVGenericRange<int> range,
                         const std::string& label)
{
    // The offset only decides the place among the runs. The range comes back as INT_MAX to 0,
    // meaning unset, and is filled in here.
    OVSPParagraphRun* run = manager.InsertRunAt(range.mStart);
    EXPECT_EQ(run->GetRange(), OVGenericRange<int>(INT_MAX, 0));
    run->SetRange(range);
    run->SetLabel(label);
    return *run;
}

std::string LabelOf(OVAbstractParagraphRun* run)
{
    // The reference cast throws for a run of another class, so a wrong type fails the test rather
    // than passing as a label.
    return run ? dynamic_cast<OVSPParagraphRun&>(*run).GetLabel() : "null";
}

std::vector<std::string> Labels(OVSPParagraphDataMgr& manager)
{
    std::vector<std::string> labels;
    for (int i = 0; i < static_cast<int>(manager.GetRunCount()); ++i)
        labels.push_back(LabelOf(manager.GetRun(i)));
    return labels;
}

// Runs on [3, 7) and [7, 12), and an open-ended run at 20.
class OVSPParagraphDataMgrTest : public testing::Test
{
protected:
    OVSPParagraphDataMgrTest()
    {
        AddRun(mManager, {3, 7}, "B");
        AddRun(mManager, {7, 12}, "C");
        // Start and end are equal, which marks the run as open-ended: it reaches from 20 onwards.
        AddRun(mManager, {20, 20}, "O");
    }

    OVSPParagraphDataMgr mManager;
};

// By end, the index is the number of runs ending at or before the offset: at 15 the runs ending at
// 7 and 12 give 2. Otherwise it is the last run starting at or before the offset: at 15 that is
// the run at 7, index 1.
TEST_F(OVSPParagraphDataMgrTest, RunIndex)
{
    struct Case
    {
        int mOffset;
        bool mByEnd;
        int mExpected;
    };
    const Case cases[] = {
        // Before the first run: 0 by end, -1 otherwise.
        {0, true, 0},  {0, false, -1}, {5, true, 0},   {5, false, 0}, {7, true, 1},
        {7, false, 1}, {15, true, 2},  {15, false, 1}, {25, true, 3}, {25, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mOffset) + (c.mByEnd ? " by end" : ""));
        EXPECT_EQ(mManager.GetRunIndex(c.mOffset, c.mByEnd), c.mExpected);
    }
}

TEST_F(OVSPParagraphDataMgrTest, FindingRuns)
{
    // A start belongs to its run and an end does not, so 7 finds C and 12 falls into the gap
    // before 20. The open-ended run still answers at 90.
    const std::pair<int, const char*> at[] = {{2, "null"}, {3, "B"},     {6, "B"},  {7, "C"},
                                              {11, "C"},   {12, "null"}, {20, "O"}, {90, "O"}};
    for (const auto& [offset, label] : at)
        EXPECT_EQ(LabelOf(mManager.FindRunAt(offset)), label) << offset;

    const auto inRange = [&](OVGenericRange<int> range) {
        std::vector<std::string> labels;
        for (OVAbstractParagraphRun* run : mManager.GetRunsInRange(range))
            labels.push_back(LabelOf(run));
        return labels;
    };
    // An open-ended run counts wherever it starts after the range's start.
    EXPECT_EQ(inRange({0, 7}), (std::vector<std::string>{"B", "O"}));
    // B covers 4 to 7 but starts at 3, before the range, so it is not returned.
    EXPECT_EQ(inRange({4, 8}), (std::vector<std::string>{"C", "O"}));
    EXPECT_EQ(inRange({21, 30}), std::vector<std::string>{});

    EXPECT_EQ(LabelOf(mManager.GetRun(0)), "B");
    EXPECT_EQ(mManager.GetRun(-1), nullptr);
    EXPECT_EQ(mManager.GetRun(3), nullptr);
}

TEST(OVSPParagraphDataMgrEmptyTest, AnEmptyManagerFindsNothing)
{
    OVSPParagraphDataMgr manager;
    // With no run to shift, growing and shrinking the text must both pass without effect.
    manager.TextChanged(5, 0);
    manager.TextChanged(-5, 0);
    // By end, a filled manager gives 0 at this offset; without runs the answer is -1 either way.
    EXPECT_EQ(manager.GetRunIndex(0, true), -1);
    EXPECT_EQ(manager.GetRunIndex(0, false), -1);
    EXPECT_EQ(manager.FindRunAt(0), nullptr);
    EXPECT_TRUE(manager.GetRunsInRange({0, 100}).empty());
    EXPECT_EQ(manager.GetRun(0), nullptr);
    EXPECT_EQ(manager.GetRunCount(), 0u);
}

TEST_F(OVSPParagraphDataMgrTest, NewRunsGoAfterTheRunsEndingAtOrBeforeThemAndOthersKeepTheirStates)
{
    // The states are set on C before it has to move. Assigning one run to another leaves the
    // target's states alone, so a shift done by assignment only would leave these two behind at
    // index 1.
    mManager.GetRun(1)->SetCastListBuilt(true);
    mManager.GetRun(1)->SetNoteIconHighlighted(true);
    // B ends exactly at 7 and stays in front; C starts there and moves from index 1 to 2.
    OVSPParagraphRun* run = mManager.InsertRunAt(7);
    run->SetLabel("new");
    EXPECT_EQ(Labels(mManager), (std::vector<std::string>{"B", "new", "C", "O"}));
    // The runs that made room carry their own states along.
    EXPECT_FALSE(mManager.GetRun(1)->IsCastListBuilt());
    EXPECT_TRUE(mManager.GetRun(2)->IsCastListBuilt());
    EXPECT_TRUE(mManager.GetRun(2)->IsNoteIconHighlighted());
}

TEST(OVSPParagraphDataMgrStreamTest, WritingDropsRunsThatHoldNothingAndReadingReplacesTheRuns)
{
    OVSPParagraphDataMgr manager;
    AddRun(manager, {0, 5}, "A");
    // Nothing worth keeping, whatever its legacy value and user data hold.
    OVSPParagraphRun& empty = *manager.InsertRunAt(5);
    // Assignment brings in a range and a legacy value in one go while the strings stay empty and
    // the colour unset.
    empty = OVSPParagraphRun({5, 9}, "", "", "", 4, "");
    empty.GetUserData()->Add(nullptr);
    // Note ids are kept by the notes, not here, but they keep a run.
    OVSPParagraphRun& noted = *manager.InsertRunAt(9);
    noted.SetRange({9, 12});
    noted.AddScriptNoteID(3);

    OVMemObject memory(0, 64);
    {
        OVOStream writer(memory);
        manager.Write(writer);
    }
    // Writing removes the empty run from the manager itself as well as from the output.
    EXPECT_EQ(manager.GetRunCount(), 2u);
    // The lengths count what follows them. A takes 37 bytes (0x25): 8 for the range, 5 for the
    // label with its length, and 24 for the six other fields. The noted run takes 36. With their
    // own lengths and the count that makes 41 + 40 + 4 = 85, or 0x55.
    EXPECT_EQ(BytesOf(memory), Hex("00000055 00000002"
                                   "00000025 00000000 00000005 00000000 00000001 41 00000000 "
                                   "00000000 00000000 00000000 FFFFFFFF"
                                   "00000024 00000009 0000000C 00000000 00000000 00000000 00000000 "
                                   "00000000 00000000 FFFFFFFF"));

    OVSPParagraphDataMgr read;
    AddRun(read, {40, 50}, "replaced");
    memory.SetPosition(0);
    OVIStream reader(memory);
    read.Read(reader);
    ASSERT_EQ(read.GetRunCount(), 2u);
    EXPECT_EQ(read.GetRun(0)->GetRange(), OVGenericRange<int>(0, 5));
    EXPECT_EQ(read.GetRun(0)->GetLabel(), "A");
    EXPECT_EQ(read.GetRun(1)->GetRange(), OVGenericRange<int>(9, 12));
    // The run survived because of its note id, but the id itself is not in the data.
    EXPECT_EQ(read.GetRun(1)->GetScriptNoteCount(), 0);
}

TEST(OVSPParagraphDataMgrStreamTest, ARunInASavedDocumentComesBack)
{
    OVTestApp app;
    OVSPParagraphDataMgr manager;
    OVSPParagraphRun& run = AddRun(manager, {0, 17}, "");
    // The title and the cast member give the run content; with its empty label alone it would be
    // dropped on writing.
    run.SetTitle("The House");
    run.AddCastMember("john", "arrives", true);
    OVMemObject memory(0, 64);
    {
        OVODataStream writer(memory);
        writer.WriteObject(manager);
    }
    OVIDataStream reader(memory);
    // The signature has to be found before the object after it can be read.
    ASSERT_TRUE(reader.FindSignature());
    OVSPParagraphDataMgr read;
    reader.ReadObject(read);
    ASSERT_EQ(read.GetRunCount(), 1u);
    EXPECT_EQ(read.GetRun(0)->GetTitle(), "The House");
    // The name was added in lower case and is found in upper case.
    EXPECT_EQ(read.GetRun(0)->GetCharacterArc("JOHN"), "arrives");
}

TEST(OVSPParagraphDataMgrStreamTest, BadStoredRunsLeaveTheManagerWithoutRuns)
{
    // In the first case the outer length of 52 and the first run are sound, but the second run
    // claims 256 bytes with 4 left. In the second case 4 bytes follow a count of over two billion.
    const Bytes cases[] = {
        // The second run's stored length passes the data.
        Hex("00000034 00000002"
            "00000024 00000000 00000005 00000000 00000000 00000000 00000000 00000000 00000000 "
            "FFFFFFFF"
            "00000100 00000005"),
        // A count of runs that cannot fit.
        Hex("00000008 7FFFFFFF 00000000"),
    };
    for (const Bytes& bytes : cases) {
        OVSPParagraphDataMgr manager;
        AddRun(manager, {0, 5}, "kept?");
        OVMemObject memory(0, 64);
        Load(memory, bytes);
        OVIStream reader(memory);
        ExpectCorrupted([&] { manager.Read(reader); });
        // Neither the run held before nor the good first run of the data may remain after a failed
        // read.
        EXPECT_EQ(manager.GetRunCount(), 0u);
    }
}

TEST(OVSPParagraphDataMgrStreamTest, RunIndexesAreNotCutTo16Bits)
{
    // More runs than a 16-bit index can count.
    constexpr int kRuns = 40000;
    std::vector<OVSPParagraphRun> runs;
    for (int i = 0; i < kRuns; ++i)
        runs.emplace_back(OVGenericRange<int>{2 * i, 2 * i + 2}, "", "", "", 0, "");
    OVMemObject memory(0, 1 << 20);
    {
        OVOStream writer(memory);
        // The runs hold nothing, so the manager would drop them when writing. Writing the vector
        // directly gives the same layout and keeps all 40000.
        OVStreamObjectVector<OVSPParagraphRun> list(&runs);
        writer.WriteObject(list);
    }
    memory.SetPosition(0);
    OVIStream reader(memory);
    OVSPParagraphDataMgr manager;
    manager.Read(reader);
    ASSERT_EQ(manager.GetRunCount(), static_cast<std::size_t>(kRuns));
    EXPECT_EQ(manager.GetRunIndex(2 * 39999, false), 39999);
    EXPECT_EQ(manager.GetRunIndex(2 * 39999, true), 39999);
    // 80000 is where the last run ends, so every run counts and the index is one past the last.
    EXPECT_EQ(manager.GetRunIndex(2 * kRuns, true), kRuns);
    EXPECT_EQ(manager.GetRun(39999)->GetRange(), OVGenericRange<int>(79998, 80000));
}

} // namespace
