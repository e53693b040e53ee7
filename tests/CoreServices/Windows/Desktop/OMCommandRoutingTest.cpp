/*
 * Drives ValidateMenuItem, PerformMenuItem and UpdateMenu over a chain of five scripted links:
 * focus widget, panel, window, application, delegate. Each link answers from its own LinkScript
 * and writes to one shared RoutingLog, so a test fills the scripts, makes an item, calls the
 * routing and compares the result and the log with the expected walk. Validation goes by the
 * item's tag first and by its action where a link does not know the tag. The application and
 * delegate are registered globally, so the fixture has to take them back when it ends.
 */
#include "OMCommandRouting.h"
#include "OMCommandValidator.h"
#include "OMResponder.h"
#include "OVCommandUIObject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// What a link of the chain answers: per id, whether it enables the item
// (nullopt: it knows the id but sets nothing), and the actions it takes.
struct LinkScript
{
    std::map<int, std::optional<bool>> mIds;
    std::vector<std::string> mActions;
};

// Records, in order, every link asked and every action run.
struct RoutingLog
{
    std::vector<std::string> mAsked;
    std::vector<std::string> mRun;
};

bool AnswerFromScript(const std::string& name, const LinkScript& script, RoutingLog& log,
                      OVCommandUIObject& command)
{
    // Logged before the lookup, so a link that does not know the id shows up too; the expected
    // orders below count on that.
    log.mAsked.push_back(name);
    const auto found = script.mIds.find(command.GetTag());
    if (found == script.mIds.end())
        return false;
    // Tests whether an answer is present, not whether it is true: a stored false still calls
    // SetEnabled(false). With nullopt the command is left untouched, yet the true returned below
    // claims the id and ends the walk.
    if (found->second)
        command.SetEnabled(*found->second);
    return true;
}

// Compares the whole string, colon included, and logs nothing, so being asked about an action
// leaves no trace in mAsked.
bool TakesFromScript(const LinkScript& script, const std::string& action)
{
    for (const std::string& taken : script.mActions)
        if (taken == action)
            return true;
    return false;
}

// A widget of the window that validates and runs commands.
class ScriptedWidget : public QWidget, public OMResponder, public OMCommandValidator
{
public:
    ScriptedWidget(std::string name, RoutingLog& log, QWidget* parent)
        : QWidget(parent), mName(std::move(name)), mLog(log)
    {}
    bool UpdateCommand(OVCommandUIObject& command) override
    {
        return AnswerFromScript(mName, mScript, mLog, command);
    }
    bool RespondsToAction(const std::string& action) const override
    {
        return TakesFromScript(mScript, action);
    }
    bool PerformAction(const std::string& action, QAction*) override
    {
        mLog.mRun.push_back(mName + " " + action);
        return true;
    }

    LinkScript mScript;

private:
    std::string mName;
    RoutingLog& mLog;
};

// The application or its delegate.
class ScriptedResponder : public OMResponder, public OMCommandValidator
{
public:
    ScriptedResponder(std::string name, RoutingLog& log) : mName(std::move(name)), mLog(log) {}
    bool UpdateCommand(OVCommandUIObject& command) override
    {
        return AnswerFromScript(mName, mScript, mLog, command);
    }
    bool RespondsToAction(const std::string& action) const override
    {
        return TakesFromScript(mScript, action);
    }
    bool PerformAction(const std::string& action, QAction*) override
    {
        mLog.mRun.push_back(mName + " " + action);
        return true;
    }

    LinkScript mScript;

private:
    std::string mName;
    RoutingLog& mLog;
};

// A window whose focus widget sits inside a panel, with the application and
// the delegate after it.
class OMCommandRoutingTest : public ::testing::Test
{
protected:
    OMCommandRoutingTest()
        : mWindow("window", mLog, nullptr), mApplication("application", mLog),
          mDelegate("delegate", mLog)
    {
        mPanel = new ScriptedWidget("panel", mLog, &mWindow);
        mFocus = new ScriptedWidget("focus", mLog, mPanel);
        mFocus->setFocusPolicy(Qt::StrongFocus);
        mWindow.show();
        // The window's focusWidget() remembers this call even if the window never becomes active;
        // the first test asserts it before relying on the order.
        mFocus->setFocus();
        SetApplicationResponder(&mApplication);
        SetDelegateResponder(&mDelegate);
    }
    ~OMCommandRoutingTest() override
    {
        // Runs before the members are destroyed, so the global registrations never point at a dead
        // responder when the next test starts.
        SetApplicationResponder(nullptr);
        SetDelegateResponder(nullptr);
    }

    QAction& Item(int tag, const std::string& action)
    {
        // Owned by mWindow, so the reference returned stays valid until the fixture goes, however
        // many items a test makes.
        auto* item = new QAction(&mWindow);
        item->setData(tag);
        SetMenuItemAction(*item, action);
        return *item;
    }

    // Declared before the links because they keep references to it: it is built first and
    // destroyed last.
    RoutingLog mLog;
    ScriptedWidget mWindow;
    ScriptedWidget* mPanel;
    ScriptedWidget* mFocus;
    ScriptedResponder mApplication;
    ScriptedResponder mDelegate;
};

TEST_F(OMCommandRoutingTest, TheFirstLinkThatKnowsTheIdDecides)
{
    ASSERT_EQ(mWindow.focusWidget(), mFocus);
    const struct
    {
        const char* mName;
        std::map<std::string, std::optional<bool>> mAnswers; // link -> answer for id 100
        bool mEnabled;
        std::vector<std::string> mAsked;
    } cases[] = {
        {"the focus widget enables", {{"focus", true}}, true, {"focus"}},
        {"a parent enables", {{"panel", true}, {"application", false}}, true, {"focus", "panel"}},
        {"the application enables",
         {{"application", true}},
         true,
         {"focus", "panel", "window", "application"}},
        {"nobody knows the id", {}, false, {"focus", "panel", "window", "application", "delegate"}},
        {"the first to know disables", {{"focus", false}, {"application", true}}, false, {"focus"}},
        {"a link knows but sets nothing",
         {{"panel", std::nullopt}, {"window", true}},
         false,
         {"focus", "panel"}},
        {"the delegate disables",
         {{"delegate", false}},
         false,
         {"focus", "panel", "window", "application", "delegate"}},
    };
    for (const auto& c : cases) {
        std::map<std::string, LinkScript*> scripts{{"focus", &mFocus->mScript},
                                                   {"panel", &mPanel->mScript},
                                                   {"window", &mWindow.mScript},
                                                   {"application", &mApplication.mScript},
                                                   {"delegate", &mDelegate.mScript}};
        // The links outlive a case, so their scripts are emptied first; otherwise the focus
        // widget's true from the first case would answer every later one.
        for (auto& [name, script] : scripts)
            *script = LinkScript();
        for (const auto& [name, answer] : c.mAnswers)
            scripts[name]->mIds[100] = answer;
        // Assigned in place, since the links hold references to this very object.
        mLog = RoutingLog();
        // No script here takes any action, so only the answers for id 100 can enable the item.
        QAction& item = Item(100, "performCommand:");
        EXPECT_EQ(ValidateMenuItem(item, &mWindow), c.mEnabled) << c.mName;
        EXPECT_EQ(mLog.mAsked, c.mAsked) << c.mName;
    }
}

TEST_F(OMCommandRoutingTest, ALinkThatTakesTheActionWithoutKnowingTheIdEnablesIt)
{
    mPanel->mScript.mActions = {"about:"};
    // The first call must stop at the panel, before this refusal. The second finds no taker in the
    // focus widget, panel or window and gets as far as this false.
    mApplication.mScript.mIds[0] = false;
    EXPECT_TRUE(ValidateMenuItem(Item(0, "about:"), &mWindow));
    EXPECT_EQ(mLog.mAsked, (std::vector<std::string>{"focus", "panel"}));
    // Nobody takes it: disabled.
    EXPECT_FALSE(ValidateMenuItem(Item(0, "spellcheckDialog:"), &mWindow));
}

TEST_F(OMCommandRoutingTest, CloseAndTerminateAreAlwaysEnabled)
{
    // Both ends of the chain would refuse id 0; the empty log at the end shows that neither was
    // asked, and the last call does without a window.
    mFocus->mScript.mIds[0] = false;
    mDelegate.mScript.mIds[0] = false;
    EXPECT_TRUE(ValidateMenuItem(Item(0, kCloseAction), &mWindow));
    EXPECT_TRUE(ValidateMenuItem(Item(0, kTerminateAction), &mWindow));
    EXPECT_TRUE(ValidateMenuItem(Item(0, kTerminateAction), nullptr));
    EXPECT_TRUE(mLog.mAsked.empty());
}

TEST_F(OMCommandRoutingTest, TheActionRunsAtTheFirstLinkThatTakesIt)
{
    mPanel->mScript.mActions = {"saveDocument:"};
    mApplication.mScript.mActions = {"saveDocument:", "newDocument:"};
    mDelegate.mScript.mActions = {"newDocument:", "terminate:"};
    // No script knows an id, so tag 5 plays no part: the action alone picks the panel over the
    // application, which takes it too.
    EXPECT_TRUE(PerformMenuItem(Item(5, "saveDocument:"), &mWindow));
    EXPECT_TRUE(PerformMenuItem(Item(0, "newDocument:"), &mWindow));
    EXPECT_TRUE(PerformMenuItem(Item(0, kTerminateAction), &mWindow));
    EXPECT_FALSE(PerformMenuItem(Item(0, "about:"), &mWindow));
    EXPECT_EQ(mLog.mRun,
              (std::vector<std::string>{
                  "panel saveDocument:", "application newDocument:", "delegate terminate:"}));
}

TEST_F(OMCommandRoutingTest, CloseClosesTheWindowNotTheFocusWidget)
{
    EXPECT_TRUE(PerformMenuItem(Item(0, kCloseAction), mFocus));
    EXPECT_FALSE(mWindow.isVisible());
    // isHidden() is true only for a widget hidden itself, so it stays false for a child whose
    // window was closed, where isVisible() could not tell the two apart.
    EXPECT_FALSE(mFocus->isHidden());
}

TEST_F(OMCommandRoutingTest, UpdateMenuEnablesEachItemAsItsChainSays)
{
    mFocus->mScript.mIds = {{11, false}, {28, true}};
    QMenu menu;
    QAction* undo = menu.addAction("Undo");
    undo->setData(11);
    SetMenuItemAction(*undo, "undo:");
    QAction* redo = menu.addAction("Redo");
    redo->setData(28);
    SetMenuItemAction(*redo, "redo:");
    // Starts opposite to the expected result, as does undo, which a new QAction leaves enabled;
    // both must be changed by UpdateMenu to pass.
    redo->setEnabled(false);
    menu.addSeparator();
    QAction* plain = menu.addAction("No action");
    plain->setEnabled(false);
    UpdateMenu(menu, &mWindow);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    // An item that sends no action is not the chain's.
    EXPECT_FALSE(plain->isEnabled());
}

} // namespace
