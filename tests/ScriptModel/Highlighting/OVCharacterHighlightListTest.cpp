/*
 * Tests how a list of character highlights finds, adds, shows and recolors its entries. FindOrAdd
 * ignores case while Contains and AddEntry do not, so several entries can share a name. Entries
 * are handed out as copies, and changes go through the list by index.
 */
#include "OVCharacterHighlightList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

const OVColor kWhite(65535, 65535, 65535);
const OVColor kMagenta(65535, 0, 65535);

std::vector<std::string> NamesOf(const OVCharacterHighlightList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetEntry(i).mName);
    return names;
}

TEST(OVCharacterHighlightListTest, FindOrAddFindsIgnoringCaseAndAddsNewNamesHiddenAndWhite)
{
    OVCharacterHighlightList list;
    const CharacterHighlightInfo added = list.FindOrAdd("John");
    EXPECT_EQ(added.mName, "John");
    EXPECT_FALSE(added.mVisible);
    EXPECT_EQ(added.mColor, kWhite);

    // Setting a color also shows the entry, which is why the hidden entry added above is found
    // visible below.
    list.SetColor(0, kMagenta);
    // The stored spelling comes back, not the one asked for, and the count stays at 1.
    const CharacterHighlightInfo found = list.FindOrAdd("JOHN");
    EXPECT_EQ(found.mName, "John");
    EXPECT_TRUE(found.mVisible);
    EXPECT_EQ(found.mColor, kMagenta);
    EXPECT_EQ(list.GetCount(), 1);

    // Contains compares exactly; AddEntry appends whatever it is given.
    EXPECT_TRUE(list.Contains("John"));
    EXPECT_FALSE(list.Contains("JOHN"));
    list.AddEntry("JOHN", false, kWhite);
    list.AddEntry("JOHN", true, kWhite);
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"John", "JOHN", "JOHN"}));
    // The first entry of a name in any case wins.
    EXPECT_EQ(list.FindOrAdd("john").mColor, kMagenta);
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(OVCharacterHighlightListTest, EntriesAreCopiesTheListChangesOnlyThroughItsOperations)
{
    OVCharacterHighlightList list;
    list.AddEntry("MARY", false, kWhite);
    CharacterHighlightInfo copy = list.GetEntry(0);
    copy.mVisible = true;
    EXPECT_FALSE(list.GetEntry(0).mVisible);

    // The return value is the new state: hidden becomes true, then shown becomes false.
    EXPECT_TRUE(list.ToggleVisible(0));
    EXPECT_TRUE(list.GetEntry(0).mVisible);
    EXPECT_FALSE(list.ToggleVisible(0));
    EXPECT_FALSE(list.GetEntry(0).mVisible);
}

TEST(OVCharacterHighlightListTest, AllVisibleNeedsEntriesAndEveryOneShown)
{
    OVCharacterHighlightList list;
    // An empty list does not count as all visible.
    EXPECT_FALSE(list.AllVisible());
    list.AddEntry("A", true, kWhite);
    list.AddEntry("B", false, kWhite);
    EXPECT_FALSE(list.AllVisible());
    list.ShowAll();
    EXPECT_TRUE(list.AllVisible());
    list.HideAll();
    EXPECT_FALSE(list.GetEntry(0).mVisible);
    EXPECT_FALSE(list.GetEntry(1).mVisible);
    // Coloring B after HideAll shows B alone; A is still hidden, so AllVisible stays false.
    list.SetColor(1, kMagenta);
    EXPECT_TRUE(list.GetEntry(1).mVisible);
    EXPECT_FALSE(list.AllVisible());
}

TEST(OVCharacterHighlightListTest, AnIndexOutsideTheListThrowsOutOfRange)
{
    OVCharacterHighlightList list;
    list.AddEntry("A", false, kWhite);
    // With one entry only index 0 is valid, so -1 and 1 test the limits on both sides.
    for (int index : {-1, 1, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(list.GetEntry(index), std::out_of_range);
        EXPECT_THROW(list.ToggleVisible(index), std::out_of_range);
        EXPECT_THROW(list.SetColor(index, kMagenta), std::out_of_range);
    }
    // The refused calls must leave the existing entry as it was, hidden and white.
    EXPECT_FALSE(list.GetEntry(0).mVisible);
    EXPECT_EQ(list.GetEntry(0).mColor, kWhite);
}

} // namespace
