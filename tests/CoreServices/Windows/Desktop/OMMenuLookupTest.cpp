#include "OMMenuLookup.h"
#include "OMCocoaCommands.h"
#include "OMCommandRouting.h"
#include "OMCommandUtils.h"
#include "OMCommandValidator.h"
#include "OMResponder.h"
#include "OVCommandUIObject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace {

// The application link: enables the ids it is given and runs every action,
// recording it with the item's tag. It validates through UpdateCommand only.
class LookupTestApplication : public OMResponder, public OMCommandValidator
{
public:
    bool UpdateCommand(OVCommandUIObject& command) override
    {
        const auto found = mEnabled.find(command.GetTag());
        if (found == mEnabled.end())
            return false;
        command.SetEnabled(found->second);
        return true;
    }
    bool RespondsToAction(const std::string& action) const override
    {
        return action != "validateMenuItem:";
    }
    bool PerformAction(const std::string& action, QAction* item) override
    {
        mRun.push_back(action + " " + std::to_string(item ? item->data().toInt() : -1));
        return true;
    }

    std::map<int, bool> mEnabled;
    std::vector<std::string> mRun;
};

// A main menu:
//   File (-3): New (0), Open... (10), Sub (20) > [Inner (20), Deep (30), Deeper (40) > [Deepest
//   (50)]] Edit (-4): Undo (11), Again (10) Help (0): About (0) Top (60), an item of the bar itself
class OMMenuLookupTest : public ::testing::Test
{
protected:
    OMMenuLookupTest()
    {
        auto* layout = new QVBoxLayout(&mWindow);
        mBar = new QMenuBar(&mWindow);
        layout->setMenuBar(mBar);
        mFile = AddMenu("File", -3);
        Add(*mFile, "New", 0, "newDocument:");
        mOpen = Add(*mFile, "Open...", 10, "openDocument:");
        QMenu* sub = mFile->addMenu("Sub");
        sub->menuAction()->setData(20);
        mInner = Add(*sub, "Inner", 20, "inner:");
        mDeep = Add(*sub, "Deep", 30, "deep:");
        QMenu* deeper = sub->addMenu("Deeper");
        deeper->menuAction()->setData(40);
        mDeepest = Add(*deeper, "Deepest", 50, "deepest:");
        mEdit = AddMenu("Edit", -4);
        mUndo = Add(*mEdit, "Undo", 11, "undo:");
        Add(*mEdit, "Again", 10, "again:");
        mHelp = AddMenu("Help", 0);
        Add(*mHelp, "About", 0, "about:");
        mTop = mBar->addAction("Top");
        mTop->setData(60);
        SetMenuItemAction(*mTop, "top:");
        SetMainMenu(mBar);
        SetApplicationResponder(&mApplication);
    }
    ~OMMenuLookupTest() override
    {
        SetApplicationResponder(nullptr);
        SetMainMenu(nullptr);
    }

    QMenu* AddMenu(const char* title, int tag)
    {
        QMenu* menu = mBar->addMenu(title);
        menu->menuAction()->setData(tag);
        return menu;
    }
    static QAction* Add(QMenu& menu, const char* title, int tag, const char* action)
    {
        QAction* item = menu.addAction(title);
        item->setData(tag);
        SetMenuItemAction(*item, action);
        return item;
    }

    QWidget mWindow;
    QMenuBar* mBar;
    QMenu* mFile;
    QMenu* mEdit;
    QMenu* mHelp;
    QAction* mOpen;
    QAction* mInner;
    QAction* mDeep;
    QAction* mDeepest;
    QAction* mUndo;
    QAction* mTop;
    LookupTestApplication mApplication;
};

TEST_F(OMMenuLookupTest, MenuWithTagAnswersTheTopLevelMenusOfNegativeTagsOnly)
{
    EXPECT_EQ(MenuWithTag(-3), mFile);
    EXPECT_EQ(MenuWithTag(-4), mEdit);
    EXPECT_EQ(MenuWithTag(-9), nullptr);
    // The Help menu's tag is 0, the top item's 60: neither is asked for.
    EXPECT_EQ(MenuWithTag(0), nullptr);
    EXPECT_EQ(MenuWithTag(60), nullptr);
    SetMainMenu(nullptr);
    EXPECT_EQ(MenuWithTag(-3), nullptr);
}

TEST_F(OMMenuLookupTest, MenuItemWithTagSearchesDepthFirst)
{
    const struct
    {
        int mTag;
        const QWidget* mMenu;
        QAction* mFound;
    } cases[] = {
        {60, mBar, mTop},       // an item of the bar without a submenu
        {-3, mBar, nullptr},    // the File item holds a submenu without a -3 item
        {10, mBar, mOpen},      // File comes before Edit
        {30, mBar, mDeep},      // second level
        {50, mBar, mDeepest},   // third level
        {11, mBar, mUndo},      //
        {99, mBar, nullptr},    //
        {20, mFile, mInner},    // the Sub item holds an item of its own tag
        {50, mEdit, nullptr},   // only below the menu given
        {10, nullptr, nullptr}, //
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuItemWithTag(c.mTag, c.mMenu), c.mFound) << c.mTag;
    EXPECT_EQ(MenuItemWithTag(50), mDeepest);
    EXPECT_EQ(SelectorForTag(10), "openDocument:");
    EXPECT_EQ(SelectorForTag(99), "");
}

TEST_F(OMMenuLookupTest, CommandsByIdAreFoundOnTwoLevelsOnly)
{
    EXPECT_TRUE(PerformCommandWithID(10));
    EXPECT_TRUE(PerformCommandWithID(60));
    EXPECT_TRUE(PerformCommandWithID(11, false));
    // Id 0 is no command; 30 and 50 sit deeper than two levels.
    EXPECT_FALSE(PerformCommandWithID(0));
    EXPECT_FALSE(PerformCommandWithID(30));
    EXPECT_FALSE(PerformCommandWithID(50));
    EXPECT_FALSE(PerformCommandWithID(99));
    EXPECT_EQ(mApplication.mRun,
              (std::vector<std::string>{"openDocument: 10", "top: 60", "undo: 11"}));

    mApplication.mEnabled = {{0, true}, {10, true}, {30, true}, {50, true}, {60, true}};
    EXPECT_TRUE(ValidateCommandWithID(10));
    EXPECT_TRUE(ValidateCommandWithID(60));
    EXPECT_FALSE(ValidateCommandWithID(0));
    EXPECT_FALSE(ValidateCommandWithID(30));
    EXPECT_FALSE(ValidateCommandWithID(50));
    EXPECT_FALSE(ValidateCommandWithID(99));
}

TEST_F(OMMenuLookupTest, OnlyIfEnabledValidatesTheItemsMenuFirst)
{
    mApplication.mEnabled = {{10, false}, {11, true}};
    mUndo->setEnabled(false);
    EXPECT_FALSE(PerformCommandWithID(10, true));
    EXPECT_FALSE(mOpen->isEnabled());
    EXPECT_TRUE(PerformCommandWithID(11, true));
    EXPECT_TRUE(mUndo->isEnabled());
    EXPECT_EQ(mApplication.mRun, (std::vector<std::string>{"undo: 11"}));
    EXPECT_FALSE(ValidateCommandWithID(10));

    // Without the check, a disabled item's action is sent all the same.
    EXPECT_TRUE(PerformCommandWithID(10, false));
    EXPECT_EQ(mApplication.mRun.back(), "openDocument: 10");

    SetMainMenu(nullptr);
    EXPECT_FALSE(PerformCommandWithID(11, true));
    EXPECT_FALSE(ValidateCommandWithID(11));
}

} // namespace
