/*
 * Covers a single revision set and the manager that holds the sets with their settings. It pins
 * the stored bytes, what a read restores and what it leaves as it was, and how an active index
 * outside the list is handled. The non-const accessors put the state right, even making a first
 * set, whereas the const lookup changes nothing. Lookups by ID, by name and by the full-revision
 * flag hand back pointers into the manager's own vector.
 */
#include "OVRevisionMgr.h"

#include "ProductionStreamSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Colour and style are the same for every set; callers vary only what their test tells sets apart
// by.
OVRevisionObject MakeSet(const std::string& name, std::int32_t id, const std::string& mark)
{
    OVRevisionObject set;
    set.SetName(name);
    set.SetID(id);
    set.SetMark(mark);
    set.SetColor(OVColor(1, 2, 3));
    set.SetStyle(4);
    return set;
}

TEST(OVRevisionMgrTest, ASetIsStoredAsNameColourIdStyleMarkWithoutPageColourOrFullFlag)
{
    OVRevisionObject set = MakeSet("B", 7, "#");
    // Both values differ from the defaults, so the byte image below shows that neither is written.
    set.SetPageColor(kRevisionPink);
    set.SetFullRevision(true);
    // Strings are a length word and then their bytes, so "B" is 00000001 42. The colour takes
    // three words, then come ID, style and mark.
    EXPECT_EQ(BinaryImage(set),
              Hex("00000001 42  00000001 00000002 00000003  00000007  00000004  00000001 23"));

    OVRevisionObject read;
    // A measured mark size is put in place first. Reading brings in a new mark, so the old size
    // must no longer count as current.
    read.SetMarkSize(5, 6);
    ReadBinary(read, BinaryImage(set));
    EXPECT_EQ(read.GetName(), "B");
    EXPECT_EQ(read.GetColor(), OVColor(1, 2, 3));
    EXPECT_EQ(read.GetID(), 7);
    EXPECT_EQ(read.GetStyle(), 4);
    EXPECT_EQ(read.GetMark(), "#");
    EXPECT_TRUE(read.IsMarkCacheStale());
    EXPECT_EQ(read.GetPageColor(), kColorWhite);
    EXPECT_FALSE(read.GetFullRevision());
}

TEST(OVRevisionMgrTest, OnlyWhiteAndTheRevisionPageColoursArePageColours)
{
    OVRevisionObject set;
    set.SetPageColor(kRevisionTan);
    EXPECT_EQ(set.GetPageColor(), kRevisionTan);
    // Red is no page colour, so the call is ignored and the earlier tan stays.
    set.SetPageColor(kColorRed);
    EXPECT_EQ(set.GetPageColor(), kRevisionTan);
}

TEST(OVRevisionMgrTest, TheManagerStoresItsSetsAsAFramedListThenItsSettings)
{
    OVRevisionMgr manager;
    manager.GetRevisions() = {MakeSet("A", 1, "*")};
    manager.SetActiveRevision(0);
    manager.SetShowAllRevisionMarks(true);
    manager.SetRevisionMode(true);
    manager.SetRevisionPosition(500);
    // The set takes 5 + 12 + 4 + 4 + 5 = 30 bytes, 0x1E. With its length word and the count, the
    // list frame is 38, 0x26. After it come the active index, three two-byte flags and the
    // position, 500 being 0x1F4.
    EXPECT_EQ(BinaryImage(manager),
              Hex("00000026 00000001"
                  "0000001E 00000001 41 00000001 00000002 00000003 00000001 00000004 00000001 2A"
                  "00000000  0000 0001 0001  000001F4"));

    OVRevisionMgr read;
    // Neither of these is in the image. They start away from their defaults to show which one a
    // read resets and which one it leaves alone.
    read.SetRevisionShown(OVRevisionMgr::kShowPageRevision);
    read.SetShowRevisionPageColor(true);
    ReadBinary(read, BinaryImage(manager));
    ASSERT_EQ(read.GetRevisions().size(), 1u);
    EXPECT_EQ(read.GetRevisions()[0].GetName(), "A");
    EXPECT_FALSE(read.GetShowAllRevisions());
    EXPECT_TRUE(read.GetShowAllRevisionMarks());
    EXPECT_TRUE(read.GetRevisionMode());
    EXPECT_EQ(read.GetRevisionPosition(), 500);
    // Shown sets follow the show-all flags; the page-colour switch stays.
    EXPECT_EQ(read.GetRevisionShown(), OVRevisionMgr::kShowAll);
    EXPECT_TRUE(read.GetShowRevisionPageColor());
}

TEST(OVRevisionMgrTest, TravelsThroughXMLWithItsSets)
{
    OVRevisionMgr manager;
    manager.GetRevisions() = {MakeSet("A", 1, "*"), MakeSet("Blue", 9, "**")};
    manager.SetActiveRevision(1);
    manager.SetShowAllRevisions(true);
    OVRevisionMgr read;
    XMLRoundTrip(manager, read);
    ASSERT_EQ(read.GetRevisions().size(), 2u);
    EXPECT_EQ(read.GetRevisions()[1].GetName(), "Blue");
    EXPECT_EQ(read.GetRevisions()[1].GetID(), 9);
    EXPECT_EQ(read.GetRevisions()[1].GetMark(), "**");
    EXPECT_EQ(read.GetRevisions()[1].GetColor(), OVColor(1, 2, 3));
    EXPECT_EQ(read.GetActiveRevisionIndex(), 1);
    EXPECT_TRUE(read.GetShowAllRevisions());
    EXPECT_EQ(read.GetRevisionShown(), OVRevisionMgr::kShowAll);
    // The position was not set before writing, so this is its default, carried through unchanged.
    EXPECT_EQ(read.GetRevisionPosition(), 558);
}

TEST(OVRevisionMgrTest, OlderDataKeepsDefaultsAndACountPastTheDataIsRefused)
{
    // Only the list, with no sets.
    OVRevisionMgr read;
    read.SetRevisionMode(true);
    // The frame holds just a count of zero and the data ends there. Each setting then keeps what
    // the object had before: the mode switched on above, and the default position.
    ReadBinary(read, Hex("00000004 00000000"));
    EXPECT_TRUE(read.GetRevisions().empty());
    EXPECT_TRUE(read.GetRevisionMode());
    EXPECT_EQ(read.GetRevisionPosition(), 558);

    OVRevisionMgr damaged;
    // The count promises far more sets than the four bytes behind it could hold.
    ExpectCorrupted([&] { ReadBinary(damaged, Hex("00000008 7FFFFFFF 00000000")); });
}

TEST(OVRevisionMgrTest, AnActiveIndexOutsideTheSetsIsRepaired)
{
    struct Case
    {
        const char* mName;
        std::size_t mSets;
        std::int32_t mStored;
    };
    // Valid indices run from 0 to the count less one, so 2 is already outside a list of two. All
    // three cases must end at index 0.
    const Case cases[] = {
        {"no sets", 0, 0},
        {"index at the count", 2, 2},
        {"negative index from damaged data", 2, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        OVRevisionMgr manager;
        for (std::size_t i = 0; i < c.mSets; ++i)
            manager.GetRevisions().push_back(MakeSet("S", static_cast<int>(i) + 5, "*"));
        manager.SetActiveRevision(c.mStored);
        EXPECT_EQ(manager.GetActiveRevisionIndex(), 0);
        // With no sets to begin with, one must exist by now, hence the lower bound of 1; otherwise
        // the count is unchanged.
        ASSERT_EQ(manager.GetRevisions().size(), std::max<std::size_t>(c.mSets, 1));
        if (c.mSets == 0) {
            const OVRevisionObject& red = manager.GetActiveRevision();
            EXPECT_EQ(red.GetName(), "Red");
            EXPECT_EQ(red.GetID(), 1);
            EXPECT_EQ(red.GetMark(), "*");
            EXPECT_EQ(red.GetColor(), kColorRed);
            EXPECT_EQ(red.GetPageColor(), kColorWhite);
        }
    }
}

TEST(OVRevisionMgrTest, TheConstActiveSetIsLookedUpWithoutRepair)
{
    OVRevisionMgr manager;
    EXPECT_EQ(manager.GetActiveRevisionConst(), nullptr) << "no set is made";
    EXPECT_TRUE(manager.GetRevisions().empty());
    manager.GetRevisions() = {MakeSet("A", 5, "*"), MakeSet("B", 6, "#")};
    // Index 1 is in range and gives the second set, ID 6. Both 2 and -3 are outside and give the
    // first set, ID 5.
    for (const auto& [stored, id] : {std::pair{1, 6}, {2, 5}, {-3, 5}}) {
        manager.SetActiveRevision(stored);
        // The const view makes sure the lookup works without changing the manager.
        const OVRevisionObject* active = std::as_const(manager).GetActiveRevisionConst();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->GetID(), id) << stored;
    }
}

TEST(OVRevisionMgrTest, SetsAreFoundByIdNameAndFullRevision)
{
    OVRevisionMgr manager;
    EXPECT_EQ(manager.FindRevision(1), nullptr);
    EXPECT_EQ(manager.GetLastFullRevision(), nullptr);
    EXPECT_EQ(manager.FindRevisionBeforeFullRevision(), nullptr);
    for (int id = 1; id <= 5; ++id)
        manager.GetRevisions().push_back(MakeSet("S" + std::to_string(id), id * 10, "*"));
    // Taken once the list is complete: adding another set could move the elements and leave the
    // compared addresses stale.
    std::vector<OVRevisionObject>& sets = manager.GetRevisions();

    EXPECT_EQ(manager.FindRevision(30), &sets[2]);
    EXPECT_EQ(manager.FindRevision(31), nullptr);
    EXPECT_EQ(manager.FindRevisionByName("S4"), &sets[3]);
    EXPECT_EQ(manager.FindRevisionByName("s4"), nullptr);

    // No full revision: the first set, index -1; the last set before one.
    EXPECT_EQ(manager.GetLastFullRevision(), &sets[0]);
    EXPECT_EQ(manager.GetLastFullRevisionIndex(), -1);
    EXPECT_EQ(manager.FindRevisionBeforeFullRevision(), &sets[4]);

    sets[1].SetFullRevision(true);
    sets[3].SetFullRevision(true);
    // Sets 1 and 3 are now full. The last full one is index 3, yet the set before a full revision
    // is counted from the first full one, so it is index 0 and not 2.
    EXPECT_EQ(manager.GetLastFullRevision(), &sets[3]);
    EXPECT_EQ(manager.GetLastFullRevisionIndex(), 3);
    EXPECT_EQ(manager.FindRevisionBeforeFullRevision(), &sets[0]);

    sets[0].SetFullRevision(true);
    // Nothing stands before a full revision at index 0, so that set itself is returned instead of
    // null.
    EXPECT_EQ(manager.FindRevisionBeforeFullRevision(), &sets[0]);
}

} // namespace
