#include "OVDeletionMgr.h"

#include "ProductionStreamSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::pair<int, int>> Runs(const OVDeletionMgr& manager)
{
    std::vector<std::pair<int, int>> runs;
    for (const OVDeletionRun& run : manager.GetDeletionRuns())
        runs.emplace_back(run.GetOffset(), run.GetRevisionID());
    return runs;
}

TEST(OVDeletionMgrTest, WritingDropsRepeatedRunsAndStoresTheRestSortedAsOffsetThenSet)
{
    OVDeletionMgr manager;
    manager.SetDeletionRuns({{20, 1}, {10, 3}, {10, 3}, {15, 2}});
    const Bytes image = BinaryImage(manager);
    EXPECT_EQ(image, Hex("00000028 00000003"
                         "00000008 0000000A 00000003"
                         "00000008 0000000F 00000002"
                         "00000008 00000014 00000001"));
    EXPECT_EQ(Runs(manager), (std::vector<std::pair<int, int>>{{10, 3}, {15, 2}, {20, 1}}));

    OVDeletionMgr read;
    ReadBinary(read, image);
    EXPECT_EQ(Runs(read), Runs(manager));
}

TEST(OVDeletionMgrTest, ReadingSortsByOffset)
{
    OVDeletionMgr read;
    ReadBinary(read, Hex("0000001C 00000002"
                         "00000008 00000014 00000001"
                         "00000008 00000005 00000002"));
    EXPECT_EQ(Runs(read), (std::vector<std::pair<int, int>>{{5, 2}, {20, 1}}));
}

TEST(OVDeletionMgrTest, TravelsThroughXML)
{
    OVDeletionMgr manager;
    manager.SetDeletionRuns({{3, 1}, {8, 2}});
    OVDeletionMgr read;
    XMLRoundTrip(manager, read);
    EXPECT_EQ(Runs(read), Runs(manager));
}

TEST(OVDeletionMgrTest, DamagedListsAreRefusedOrReadInPart)
{
    OVDeletionMgr huge;
    ExpectCorrupted([&] { ReadBinary(huge, Hex("00000008 7FFFFFFF 00000000")); });

    // A run cut after its offset keeps the default set.
    OVDeletionMgr cut;
    ReadBinary(cut, Hex("0000000C 00000001 00000004 00000007"));
    EXPECT_EQ(Runs(cut), (std::vector<std::pair<int, int>>{{7, 0}}));
}

} // namespace
