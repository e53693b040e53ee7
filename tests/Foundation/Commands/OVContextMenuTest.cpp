/*
 * Checks how OVContextMenu numbers its items and passes each pop-up request to the platform menu
 * made by the installed factory. RecordingFactory makes a RecordingMenu, which notes the form that
 * was called and returns a fixed answer, so no real menu is needed. Both write to the
 * ContextMenuCalls of the fixture, which can be read after the menu is gone. The factory is a
 * single shared instance: it has to be installed before a menu is constructed and is removed again
 * after each fixture test.
 */
#include "OVContextMenu.h"
#include "OVAssert.h"
#include "OVContextMenuFactory.h"

#include <gtest/gtest.h>

namespace {

struct ContextMenuCalls
{
    // Kept in call order, so one comparison at the end checks both which forms ran and in what
    // sequence.
    std::vector<std::string> mForms;
    OVGenericPoint<int> mLocation;
    std::size_t mItemCount = 0;
    int mDeleted = 0;
};

// Records which of its forms was asked and answers the second item.
class RecordingMenu : public OVContextMenuImp
{
public:
    explicit RecordingMenu(ContextMenuCalls& calls) : mCalls(calls) {}
    ~RecordingMenu() override { ++mCalls.mDeleted; }

    int PopUp(int titleId, const OVGenericPoint<int>& location, bool) override
    {
        mCalls.mForms.push_back("plain titled " + std::to_string(titleId));
        mCalls.mLocation = location;
        // The two plain forms return different numbers, 7 and 8, so the caller's result also shows
        // which one was reached.
        return 7;
    }
    int PopUpUntitled(int, const OVGenericPoint<int>& location, bool) override
    {
        mCalls.mForms.push_back("plain untitled");
        mCalls.mLocation = location;
        return 8;
    }
    OVContextMenuItem PopUpItems(int titleId, const OVGenericPoint<int>&,
                                 const OVContextMenuItems& items, bool) override
    {
        mCalls.mForms.push_back("items titled " + std::to_string(titleId));
        mCalls.mItemCount = items.size();
        // Answers the second item by value. A list with fewer than two entries makes at() throw,
        // and a null second entry must not be passed.
        return *items.at(1);
    }
    OVContextMenuItem PopUpItems(const OVGenericPoint<int>&, const OVContextMenuItems& items,
                                 bool) override
    {
        mCalls.mForms.push_back("items untitled");
        mCalls.mItemCount = items.size();
        return *items.at(1);
    }

private:
    ContextMenuCalls& mCalls;
};

class RecordingFactory : public OVContextMenuFactory
{
public:
    explicit RecordingFactory(ContextMenuCalls& calls) : mCalls(calls) {}
    // Every menu gets its own implementation, owned by the caller, while all of them record into
    // the same calls.
    std::unique_ptr<OVContextMenuImp> Create() override
    {
        return std::make_unique<RecordingMenu>(mCalls);
    }

private:
    ContextMenuCalls& mCalls;
};

class OVContextMenuTest : public ::testing::Test
{
protected:
    OVContextMenuTest() { OVContextMenuFactory::SetInstance(new RecordingFactory(mCalls)); }
    // Runs before mCalls is destroyed, so the factory does not outlive the record it refers to.
    ~OVContextMenuTest() override { OVContextMenuFactory::DeleteInstance(); }

    ContextMenuCalls mCalls;
};

TEST(OVContextMenuItemsTest, BuildItemsNumbersAndChecksByIndex)
{
    const auto items = OVContextMenu::BuildItems({"One", "Two", "Three"}, {false, true, false});
    ASSERT_EQ(items.size(), 3u);
    // The id is -2 - index, so built items stay clear of 0, which stands for no choice.
    const int ids[] = {-2, -3, -4};
    const char* titles[] = {"One", "Two", "Three"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->GetTitle(), titles[i]);
        EXPECT_EQ(items[i]->GetCommandId(), ids[i]);
        EXPECT_TRUE(items[i]->IsEnabled());
        EXPECT_EQ(items[i]->IsChecked(), i == 1);
        EXPECT_TRUE(items[i]->GetKind().empty());
    }
}

TEST(OVContextMenuItemsTest, CheckListOfAnotherLengthChecksNothing)
{
    // Checks apply when there is one for each title. With three titles, neither two nor four
    // checks are used in part: all are ignored, even though the leading ones are true.
    for (const std::vector<bool>& checks :
         {std::vector<bool>{true, true}, std::vector<bool>{true, true, true, true}}) {
        const auto items = OVContextMenu::BuildItems({"One", "Two", "Three"}, checks);
        ASSERT_EQ(items.size(), 3u);
        for (const auto& item : items)
            EXPECT_FALSE(item->IsChecked());
    }
    const auto unchecked = OVContextMenu::BuildItems({"A", "B"});
    ASSERT_EQ(unchecked.size(), 2u);
    EXPECT_FALSE(unchecked[0]->IsChecked() || unchecked[1]->IsChecked());
    EXPECT_EQ(unchecked[1]->GetCommandId(), -3);
    EXPECT_TRUE(OVContextMenu::BuildItems({}, {}).empty());
}

TEST(OVContextMenuItemsTest, DefaultItemIsNoChoice)
{
    const OVContextMenuItem none;
    EXPECT_EQ(none.GetCommandId(), 0);
    EXPECT_TRUE(none.GetTitle().empty());
    // A default item is disabled as well as having id 0, so it cannot pass for a usable entry.
    EXPECT_FALSE(none.IsEnabled());
}

TEST_F(OVContextMenuTest, TitleIdChoosesTheForm)
{
    const auto items = OVContextMenu::BuildItems({"One", "Two"});
    {
        OVContextMenu menu;
        // The recording menu answers the second item, "Two" at index 1, whose id is -2 - 1 = -3.
        EXPECT_EQ(menu.PopUp(12, {3, 4}, items, false).GetCommandId(), -3);
        // A title id of 0 means no title, so this call must reach the same untitled form as the
        // next one, which passes no id.
        EXPECT_EQ(menu.PopUp(0, {3, 4}, items, false).GetTitle(), "Two");
        menu.PopUp({3, 4}, items, true);
        EXPECT_EQ(menu.PopUpPlain(9, {5, 6}, false), 7);
        EXPECT_EQ(mCalls.mLocation, OVGenericPoint<int>(5, 6));
        EXPECT_EQ(menu.PopUpPlain({1, 2}, false), 8);
        EXPECT_EQ(mCalls.mItemCount, 2u);
    }
    const std::vector<std::string> expected = {
        "items titled 12", "items untitled", "items untitled", "plain titled 9", "plain untitled"};
    EXPECT_EQ(mCalls.mForms, expected);
    // The menu went out of scope with the block above, and five requests used one implementation,
    // so exactly one was deleted.
    EXPECT_EQ(mCalls.mDeleted, 1);
}

TEST(OVContextMenuWithoutFactoryTest, IsAProgrammingError)
{
    // Removes a factory that an earlier test may have left installed, so the result does not
    // depend on test order. The missing factory is reported on construction, before any pop-up is
    // asked for.
    OVContextMenuFactory::DeleteInstance();
    EXPECT_THROW(OVContextMenu{}, OVAssert);
}

} // namespace
