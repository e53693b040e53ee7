/*
 * Tests menu commands that find their target through a chain of responders, and the undo manager
 * that hangs on a window. A command id becomes an action name, and the chain is searched for a
 * taker from the first responder up through its parents. Updating a command writes the enabled
 * state and title to an item, while executing it performs the action on the taker. Undo and redo
 * go through the manager attached to the window instead of the menu. Widgets are created
 * throughout, so Qt needs a QApplication to exist before these tests run.
 */
#include "OMCocoaCommand.h"

#include "OMChain.h"
#include "OMCocoaCommands.h"
#include "OMCommandUIObject.h"
#include "OMResponder.h"
#include "OMUndoManager.h"
#include "OMUndoRedoCocoaCommand.h"
#include "OVCommandUIObject.h"
#include "OVCoreStrings.h"
#include "OVStringResourceMgr.h"
#include "OVUndoMgr.h"
#include "OVUndoObject.h"
#include "OVUndoable.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A view of the program's own that takes the actions it is given and, when
// asked to, validates items by an answer set in advance.
class FakeResponder : public QWidget, public OMResponder
{
public:
    explicit FakeResponder(QWidget* parent, std::vector<std::string> actions)
        : QWidget(parent), mActions(std::move(actions))
    {}

    bool RespondsToAction(const std::string& action) const override
    {
        for (const std::string& taken : mActions)
            if (taken == action)
                return true;
        return false;
    }
    bool PerformAction(const std::string& action, QAction* item) override
    {
        // The log pairs the action with the command id stored in the item, as in "performCommand:
        // 340"; -1 stands for a missing item.
        mPerformed.push_back(action + " " + std::to_string(item ? item->data().toInt() : -1));
        // The same answer is given for each action taken, so for a validation action it is the
        // verdict on the item.
        return mVerdict;
    }

    std::vector<std::string> mActions;
    std::vector<std::string> mPerformed;
    bool mVerdict = true;
};

// An undo step that records nothing but its name.
class NamedUndo : public OVUndoObject
{
public:
    explicit NamedUndo(std::string name) : mName(std::move(name)) {}
    // Answering null means there is no inverse, so undoing this step leaves nothing to redo.
    std::unique_ptr<OVUndoObject> Undo() override { return nullptr; }
    std::string GetName() const override { return mName; }
    // Reports content although no edit is tracked in it, so that ending the group leaves a step to
    // undo.
    bool IsEmpty() const override { return false; }

private:
    std::string mName;
};

struct ItemState
{
    bool mEnabled = true;
    std::string mTitle;
};

// Runs one update against a fresh action, so nothing carries over between calls. The action starts
// out enabled, which means a disabled result was written by the command. Mnemonic marks are taken
// out of the title before it is compared.
ItemState Update(OVCommandImp& command)
{
    QAction action;
    OVCommandUIObject item(new OMCommandUIObject(&action));
    EXPECT_TRUE(command.UpdateUI(item));
    return {action.isEnabled(), OMCommandUIObject::RemoveMnemonics(action.text().toStdString())};
}

} // namespace

class OMCocoaCommandTest : public ::testing::Test
{
protected:
    // Each test gets its own fixture and so its own window. Views created with new and parented to
    // it are deleted by Qt together with the window.
    QWidget mWindow;
};

TEST(OMCocoaCommandsTest, ActionForEachCommandId)
{
    // Seven ids have an action of their own. The others share "performCommand:", and then the id
    // in the item's data is what tells them apart.
    const std::vector<std::pair<int, std::string>> cases = {
        {11, "undo:"},
        {28, "redo:"},
        {12, "cut:"},
        {13, "copy:"},
        {14, "paste:"},
        {15, "delete:"},
        {16, "selectAll:"},
        {0, "performCommand:"},
        {17, "performCommand:"},
        {500, "performCommand:"},
    };
    for (const auto& [id, action] : cases)
        EXPECT_EQ(GetActionForCommandId(id), action) << id;
}

TEST_F(OMCocoaCommandTest, UndoAndRedoNeedNoMenu)
{
    // With no main menu to search, the title and action of these two cannot come from a menu
    // entry.
    SetMainMenu(nullptr);
    std::unique_ptr<OMCocoaCommand> undo = CreateCocoaCommand(11, &mWindow);
    std::unique_ptr<OMCocoaCommand> redo = CreateCocoaCommand(28, &mWindow);
    ASSERT_TRUE(undo);
    ASSERT_TRUE(redo);
    EXPECT_NE(dynamic_cast<OMUndoRedoCocoaCommand*>(undo.get()), nullptr);
    EXPECT_EQ(undo->GetAction(), "undo:");
    EXPECT_EQ(undo->GetTitle(), "Undo");
    EXPECT_EQ(redo->GetAction(), "redo:");
    EXPECT_EQ(redo->GetTitle(), "Redo");
}

TEST_F(OMCocoaCommandTest, OtherIdsAreLookedUpInEverySubmenu)
{
    QMenuBar menuBar;
    QMenu* file = menuBar.addMenu("&File");
    // The item's data holds the command id, and the lookup goes by it rather than by the text.
    file->addAction("Open")->setData(2);
    QMenu* edit = menuBar.addMenu("&Edit");
    edit->addAction("Cu&t")->setData(12);
    edit->addAction("Scene &Numbers...")->setData(340);
    // A top-level item is not an entry of a submenu.
    menuBar.addAction("Loose")->setData(77);
    SetMainMenu(&menuBar);

    std::unique_ptr<OMCocoaCommand> cut = CreateCocoaCommand(12, &mWindow);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->GetAction(), "cut:");
    // The title is taken from the menu entry "Cu&t" with the mnemonic mark removed.
    EXPECT_EQ(cut->GetTitle(), "Cut");
    std::unique_ptr<OMCocoaCommand> numbers = CreateCocoaCommand(340, &mWindow);
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->GetAction(), "performCommand:");
    EXPECT_EQ(numbers->GetTitle(), "Scene Numbers...");

    EXPECT_EQ(CreateCocoaCommand(77, &mWindow), nullptr);
    EXPECT_EQ(CreateCocoaCommand(999, &mWindow), nullptr);
    // The menu bar is local to this test, so the main menu must be reset before the bar is
    // destroyed, or later lookups would use a dangling pointer.
    SetMainMenu(nullptr);
}

TEST_F(OMCocoaCommandTest, WithoutAResponderTheCommandIsDisabledButTitled)
{
    OMCocoaCommand command(&mWindow, "performCommand:", "Scene Numbers...", 340);
    const ItemState state = Update(command);
    EXPECT_FALSE(state.mEnabled);
    EXPECT_EQ(state.mTitle, "Scene Numbers...");
    // Executing answers true even though nobody in the chain performed the action.
    EXPECT_TRUE(command.Execute());
}

TEST_F(OMCocoaCommandTest, TextFieldsTakeTheStandardEditActionsThroughTheirSlots)
{
    QLineEdit field;
    field.setText("scene");
    // The action name without its colon is matched with a slot of the widget: "selectAll:" reaches
    // QLineEdit::selectAll(). There is no slot named delete, so "delete:" finds no taker.
    EXPECT_TRUE(ChainRespondsToSelector(&field, "selectAll:"));
    EXPECT_TRUE(ChainRespondsToSelector(&field, "copy:"));
    EXPECT_FALSE(ChainRespondsToSelector(&field, "delete:"));
    EXPECT_FALSE(ChainRespondsToSelector(&field, "performCommand:"));
    // A signal of the name is not an action.
    EXPECT_FALSE(ChainRespondsToSelector(&field, "editingFinished:"));

    // The field itself is given as the start of the chain, so the action reaches it without any
    // keyboard focus.
    OMCocoaCommand selectAll(&field, "selectAll:", "Select All", 16);
    EXPECT_TRUE(Update(selectAll).mEnabled);
    EXPECT_TRUE(selectAll.Execute());
    EXPECT_EQ(field.selectedText(), "scene");
}

TEST_F(OMCocoaCommandTest, ChainRunsFromTheFirstResponderUpThroughItsParents)
{
    auto* outer = new FakeResponder(&mWindow, {"performCommand:"});
    auto* inner = new FakeResponder(outer, {"copy:"});
    EXPECT_TRUE(ChainRespondsToSelector(inner, "copy:"));
    EXPECT_TRUE(ChainRespondsToSelector(inner, "performCommand:"));
    // The search goes upwards only: the outer view does not find what its child takes.
    EXPECT_FALSE(ChainRespondsToSelector(outer, "copy:"));
    EXPECT_FALSE(ChainRespondsToSelector(inner, "paste:"));

    QAction item;
    item.setData(340);
    // The inner view does not take this action, so it is passed over without being called, and the
    // outer view performs it.
    EXPECT_TRUE(TryToPerform(inner, "performCommand:", &item));
    EXPECT_EQ(outer->mPerformed, std::vector<std::string>{"performCommand: 340"});
    EXPECT_TRUE(inner->mPerformed.empty());
    EXPECT_FALSE(TryToPerform(inner, "paste:", &item));
}

TEST_F(OMCocoaCommandTest, ValidationDecidesForARespondingChain)
{
    auto* view = new FakeResponder(&mWindow, {"performCommand:", kValidateUserInterfaceItemAction});
    OMCocoaCommand command(&mWindow, "performCommand:", "Go To...", 55);

    // The window's first responder is the window itself: the view is not in
    // its chain.
    EXPECT_FALSE(Update(command).mEnabled);

    // Starting at the view itself puts it in the chain, and its verdict then becomes the answer.
    EXPECT_TRUE(
        ValidateThroughChain(view, command.GetMenuItem(), kValidateUserInterfaceItemAction));
    view->mVerdict = false;
    EXPECT_FALSE(
        ValidateThroughChain(view, command.GetMenuItem(), kValidateUserInterfaceItemAction));
    EXPECT_EQ(view->mPerformed.back(), "validateUserInterfaceItem: 55");
    // Nobody validates menu items the other way.
    EXPECT_FALSE(ValidateThroughChain(view, command.GetMenuItem(), kValidateMenuItemAction));
}

TEST_F(OMCocoaCommandTest, WindowsOwnResponderValidates)
{
    // Here the window is itself a responder, so the command's chain reaches its validation without
    // any child view.
    FakeResponder window(nullptr, {"performCommand:", kValidateMenuItemAction});
    OMCocoaCommand command(&window, "performCommand:", "Go To...", 55);
    EXPECT_TRUE(Update(command).mEnabled);
    window.mVerdict = false;
    // A refused validation disables the item, but the title is still written.
    const ItemState state = Update(command);
    EXPECT_FALSE(state.mEnabled);
    EXPECT_EQ(state.mTitle, "Go To...");
    EXPECT_EQ(window.mPerformed.back(), "validateMenuItem: 55");

    // A responder that takes the action but validates nothing enables it.
    FakeResponder plain(nullptr, {"performCommand:"});
    OMCocoaCommand plainCommand(&plain, "performCommand:", "Go To...", 55);
    EXPECT_TRUE(Update(plainCommand).mEnabled);
    plainCommand.Execute();
    // The single entry shows that the update before it only asked about the action and did not
    // perform it.
    EXPECT_EQ(plain.mPerformed, std::vector<std::string>{"performCommand: 55"});
}

TEST_F(OMCocoaCommandTest, UndoNeedsAnUndoManagerWithAStep)
{
    std::unique_ptr<OMCocoaCommand> undo = CreateCocoaCommand(11, &mWindow);
    std::unique_ptr<OMCocoaCommand> redo = CreateCocoaCommand(28, &mWindow);
    // No undo manager at all.
    EXPECT_FALSE(Update(*undo).mEnabled);
    EXPECT_EQ(Update(*undo).mTitle, "Undo");

    OVUndoMgr history;
    // Declared after the history it points to, so it is destroyed first. Both go before the
    // fixture's window.
    OMUndoManager manager(&history);
    manager.AttachToWindow(&mWindow);
    EXPECT_FALSE(Update(*undo).mEnabled);
    EXPECT_FALSE(Update(*redo).mEnabled);

    history.BeginUndoGroup(1, false, nullptr);
    // The group was begun without an undoable that could create an undo object, so the object is
    // supplied here. This has to happen between begin and end, because the end turns it into a
    // step.
    history.SetOpenGroup(std::make_unique<NamedUndo>("Typing"));
    history.EndUndoGroup(nullptr);
    ASSERT_TRUE(history.CanUndo());
    EXPECT_TRUE(Update(*undo).mEnabled);
    EXPECT_FALSE(Update(*redo).mEnabled);

    // Running it undoes the step through the window's manager.
    EXPECT_TRUE(undo->Execute());
    EXPECT_FALSE(history.CanUndo());
}

TEST(OMUndoManagerTest, TitlesComeFromTheHistoryOrTheNothingTexts)
{
    OVUndoMgr history;
    OMUndoManager manager(&history);
    EXPECT_FALSE(manager.CanUndo());
    // With an empty history the menu shows a fixed text instead of an empty title.
    EXPECT_EQ(manager.GetUndoMenuItemTitle(), GetResourceString(kCoreUndoNothingStr));
    EXPECT_EQ(manager.GetRedoMenuItemTitle(), GetResourceString(kCoreRedoNothingStr));

    QAction undoItem;
    manager.UpdateUndoAction(undoItem);
    EXPECT_FALSE(undoItem.isEnabled());
    EXPECT_EQ(OMCommandUIObject(&undoItem).GetText(), GetResourceString(kCoreUndoNothingStr));

    history.BeginUndoGroup(1, false, nullptr);
    history.SetOpenGroup(std::make_unique<NamedUndo>("Typing"));
    history.EndUndoGroup(nullptr);
    EXPECT_EQ(manager.GetUndoMenuItemTitle(), history.GetUndoTitle());
    manager.UpdateUndoAction(undoItem);
    EXPECT_TRUE(undoItem.isEnabled());
    EXPECT_EQ(OMCommandUIObject(&undoItem).GetText(), history.GetUndoTitle());

    OMUndoManager none(nullptr);
    EXPECT_FALSE(none.CanUndo());
    EXPECT_FALSE(none.CanRedo());
    // Without a history these calls must simply return; the test passes if nothing crashes.
    none.Undo();
    none.Redo();
}

TEST(OMUndoManagerTest, AttachedManagerServesEverythingInTheWindow)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    OVUndoMgr history;
    {
        OMUndoManager manager(&history);
        manager.AttachToWindow(&window);
        // ForObject climbs from the field to its window, while AttachedTo looks at the given
        // object alone and finds nothing on the field.
        EXPECT_EQ(OMUndoManager::ForObject(field), &manager);
        EXPECT_EQ(OMUndoManager::AttachedTo(&window), &manager);
        EXPECT_EQ(OMUndoManager::AttachedTo(field), nullptr);
        EXPECT_EQ(GetChainUndoManager(field), &manager);
        // The window itself takes undo: and redo: for its manager.
        EXPECT_TRUE(ChainRespondsToSelector(&window, "undo:"));
    }
    // A manager that is gone is no longer found.
    EXPECT_EQ(OMUndoManager::ForObject(field), nullptr);
    EXPECT_FALSE(ChainRespondsToSelector(&window, "undo:"));
}
