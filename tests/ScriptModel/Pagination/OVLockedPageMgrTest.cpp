/*
 * Checks the list of locked page runs without a script: its binary and XML forms, the labels built
 * for runs that lack them, the refusal of damaged data, and how page starts move with edits. A run
 * holds a position, a level index, a lock level and a label, and is both built and stored in that
 * order. Most tests set a list, write or shift it, and then compare labels or starts taken out by
 * the small helpers.
 */
#include "OVLockedPageMgr.h"

#include "OVStreamObjectVector.h"
#include "ProductionStreamSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Labels(const OVLockedPageMgr& manager)
{
    std::vector<std::string> labels;
    for (const OVPageRun& run : manager.GetLockedPagesList())
        labels.push_back(run.GetPageLabel());
    return labels;
}

TEST(OVLockedPageMgrTest, ARunIsStoredAsPositionLevelIndexLockLevelLabel)
{
    OVPageRun run(300, 2, 1, "12B");
    run.SetRevisionIDAtPageCreation(4);
    // Position 300 is 0x12C, and the label is a length of 3 and its bytes. The revision id 4 is
    // not among the stored values, so the run read back has -1.
    EXPECT_EQ(BinaryImage(run), Hex("0000012C 00000002 00000001 00000003 313242"));
    OVPageRun read;
    ReadBinary(read, BinaryImage(run));
    EXPECT_TRUE(read.IsSamePage(run));
    EXPECT_EQ(read.GetRevisionIDAtPageCreation(), -1);
}

TEST(OVLockedPageMgrTest, AStoredListEndsWithTheMarkerRunWhichTheReaderDrops)
{
    OVLockedPageMgr manager;
    manager.SetLockedPagesList({{0, 0, 0, "1"}, {40, 1, 0, "2"}});
    // The stored count is 3 for two pages, as the closing run is counted too. That run has
    // position -555, -1 for both level values and an empty label. The outer length 0x42 is 66: 4
    // for the count, 21 for each page and 20 for the closing run, including their own lengths.
    EXPECT_EQ(BinaryImage(manager), Hex("00000042 00000003"
                                        "00000011 00000000 00000000 00000000 00000001 31"
                                        "00000011 00000028 00000001 00000000 00000001 32"
                                        "00000010 FFFFFDD5 FFFFFFFF FFFFFFFF 00000000"));
    OVLockedPageMgr read;
    ReadBinary(read, BinaryImage(manager));
    ASSERT_EQ(read.GetLockedPageCount(), 2);
    EXPECT_TRUE(read.GetRunAt(1).IsSamePage(manager.GetRunAt(1)));

    OVLockedPageMgr unlocked;
    // An empty list is stored as a count of zero, without the closing run.
    EXPECT_EQ(BinaryImage(unlocked), Hex("00000004 00000000"));
}

TEST(OVLockedPageMgrTest, LabelsMissingFromTheFileAreBuiltFromTheRuns)
{
    // Pages 1 and 2 of the first lock, two pages added after page 2, one
    // page added after 2A by a later relock, and a run being merged away.
    OVLockedPageMgr source;
    // Lock level 0 gives the number: index 1 is "2". Below it, level 1 with index 0 gives "2A",
    // level 2 with index 0 gives "2AA", and level 1 with index 1 gives "2B". The run at position
    // -1 is dropped, so six runs yield five labels.
    std::vector<OVPageRun> runs = {{0, 0, 0, ""},   {100, 1, 0, ""}, {200, 0, 1, ""},
                                   {250, 0, 2, ""}, {300, 1, 1, ""}, {-1, 0, 0, ""}};
    OVMemObject memory(0, 256);
    {
        OVOStream writer(memory);
        OVStreamObjectVector<OVPageRun> list(&runs);
        // The vector is written directly and not by a manager, so the data has empty labels and no
        // closing run, and the reader has to cope with both.
        writer.WriteObject(list);
    }
    OVLockedPageMgr read;
    ReadBinary(read, BytesOf(memory));
    EXPECT_EQ(Labels(read), (std::vector<std::string>{"1", "2", "2A", "2AA", "2B"}));
}

TEST(OVLockedPageMgrTest, TravelsThroughXMLUnderTheVectorKeys)
{
    OVLockedPageMgr manager;
    manager.SetLockedPagesList({{0, 0, 0, "1"}, {75, 0, 1, "1A"}});
    OVMemObject memory(0, 256);
    {
        KeyRecordingOStream writer(memory);
        manager.Write(writer);
        EXPECT_EQ(writer.mKeys[0], "LockedPages");
        EXPECT_EQ(writer.mKeys[1], "VectorSize");
        // The keys of the elements count from 1, not from 0.
        EXPECT_EQ(writer.mKeys[2], "Object_1");
    }
    OVLockedPageMgr read;
    XMLRoundTrip(manager, read);
    EXPECT_EQ(Labels(read), (std::vector<std::string>{"1", "1A"}));
    EXPECT_EQ(read.GetRunAt(1).GetPosition(), 75);
}

TEST(OVLockedPageMgrTest, DamagedListsAreRefused)
{
    // Each image has one length too large for its data: first the number of runs, then the size of
    // a run, then the length of a label. The frames around them are consistent, so the check of
    // that one value has to catch it.
    const char* damaged[] = {
        "00000008 7FFFFFFF 00000000",
        "00000010 00000001 7FFFFFF0 00000000 00000000",
        "00000018 00000001 00000010 00000000 00000000 00000000 7FFFFFFF",
    };
    for (const char* hex : damaged) {
        SCOPED_TRACE(hex);
        OVLockedPageMgr read;
        ExpectCorrupted([&] { ReadBinary(read, Hex(hex)); });
    }
}

std::vector<std::pair<int, std::string>> Starts(const OVLockedPageMgr& manager)
{
    std::vector<std::pair<int, std::string>> starts;
    for (const OVPageRun& run : manager.GetLockedPagesList())
        starts.emplace_back(run.GetPosition(), run.GetPageLabel());
    return starts;
}

TEST(OVLockedPageMgrTest, PageStartsFollowEditsAndEmptiedPagesMergeIntoANeighbour)
{
    struct Case
    {
        const char* mName;
        std::int32_t mDelta;
        std::int32_t mOffset;
        std::vector<std::pair<int, std::string>> mAfter;
    };
    // A positive delta is text inserted at the offset, a negative one text deleted there. Starts
    // after the offset move by the delta, and a start at the offset stays. With -100 at 100, page
    // 3 moves from 200 to 100 and meets page 2, so page 2 is dropped and page 1 becomes "1-2".
    // With -100 at 0 page 1 itself is emptied, and the joined label goes to the page that now
    // starts at 0.
    const std::vector<Case> cases{
        {"typing on page 2", 5, 120, {{0, "1"}, {100, "2"}, {205, "3"}, {305, "4"}}},
        {"typing at a page start leaves it",
         5,
         100,
         {{0, "1"}, {100, "2"}, {205, "3"}, {305, "4"}}},
        {"deleting within page 2", -50, 120, {{0, "1"}, {100, "2"}, {150, "3"}, {250, "4"}}},
        // Page 3 now starts where page 2 did: page 2 is empty and page 1
        // takes its number.
        {"emptying page 2", -100, 100, {{0, "1-2"}, {100, "3"}, {200, "4"}}},
        {"emptying pages 2 and 3", -200, 100, {{0, "1-3"}, {100, "4"}}},
        {"emptying page 1", -100, 0, {{0, "1-2"}, {100, "3"}, {200, "4"}}},
    };
    for (const Case& c : cases) {
        OVLockedPageMgr manager;
        // The labels are left empty and filled in from the level indices, which is why the
        // expected lists show "1" to "4".
        manager.SetLockedPagesList(
            {{0, 0, 0, ""}, {100, 1, 0, ""}, {200, 2, 0, ""}, {300, 3, 0, ""}});
        manager.ShiftPositions(c.mDelta, c.mOffset);
        EXPECT_EQ(Starts(manager), c.mAfter) << c.mName;
    }
}

TEST(OVLockedPageMgrTest, LockedStartsAreKnownByTheirExactOffset)
{
    // This manager is not bound to a text, so looking up a page by its label gives -1 even though
    // a run for page 2 exists. The check for a locked start needs just the list.
    OVLockedPageMgr manager;
    EXPECT_FALSE(manager.IsLockedPageStart(0));
    manager.SetLockedPagesList({{0, 0, 0, ""}, {100, 1, 0, ""}});
    EXPECT_TRUE(manager.IsLockedPageStart(0));
    EXPECT_TRUE(manager.IsLockedPageStart(100));
    EXPECT_FALSE(manager.IsLockedPageStart(99));
    // Pages are found through the text they count.
    EXPECT_EQ(manager.FindPageStartByLabel("2"), -1);
}

} // namespace
