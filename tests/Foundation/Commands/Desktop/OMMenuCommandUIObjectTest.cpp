/*
 * Checks the state objects through which a command target describes a menu item, and
 * ValidateCommandUIItem, which puts them to use. A QAction gets OMMenuCommandUIObject, while
 * another kind of object or null gets OMEmptyCommandUIObject. In both, the enabled state is
 * written to a bool supplied by the caller and not to the item. ValidateCommandUIItem hands such
 * an object to a validator and returns that bool, with a separate answer for whether the id was
 * known.
 */
#include "OMMenuCommandUIObject.h"
#include "CommandItemValidation.h"
#include "OMCommandValidator.h"
#include "OMEmptyCommandUIObject.h"
#include "OVCommandUIObject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QObject>

#include <functional>
#include <string>

namespace {

// A link that sets the state as told and says whether it knew the id.
class ScriptedValidator : public OMCommandValidator
{
public:
    // The function plays the command target: what it sets on the object is the state, and what it
    // returns says whether the id was known.
    explicit ScriptedValidator(std::function<bool(OVCommandUIObject&)> update)
        : mUpdate(std::move(update))
    {}
    bool UpdateCommand(OVCommandUIObject& command) override { return mUpdate(command); }

private:
    std::function<bool(OVCommandUIObject&)> mUpdate;
};

} // namespace

TEST(OMMenuCommandUIObjectTest, SetTextDropsEveryAmpersand)
{
    // A doubled "&" is dropped whole and not reduced to one, so "Cut && Paste" keeps just the two
    // spaces that stood around it. GetText must give the stripped title as well, not the text
    // passed in.
    const struct
    {
        const char* mText;
        const char* mTitle;
    } cases[] = {
        {"&Save", "Save"},
        {"Cut && Paste", "Cut  Paste"},
        {"&Find & Replace&", "Find  Replace"},
        {"Plain", "Plain"},
        {"", ""},
    };
    for (const auto& c : cases) {
        QAction item;
        bool enabled = false;
        OVCommandUIObject command(new OMMenuCommandUIObject(&item, &enabled));
        command.SetText(c.mText);
        EXPECT_EQ(item.text().toStdString(), c.mTitle) << c.mText;
        EXPECT_EQ(command.GetText(), c.mTitle) << c.mText;
    }
}

TEST(OMMenuCommandUIObjectTest, EnabledGoesToTheFlagWhileCheckAndMarkActOnTheItem)
{
    QAction item;
    item.setData(1650);
    // The item and the flag both start as false, so the checks after SetEnabled(true) show which
    // of the two was written.
    item.setEnabled(false);
    bool enabled = false;
    OVCommandUIObject command(new OMMenuCommandUIObject(&item, &enabled));
    EXPECT_EQ(command.GetTag(), 1650);

    command.SetEnabled(true);
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(item.isEnabled());

    command.SetChecked(true);
    EXPECT_TRUE(item.isChecked());
    command.SetChecked(false);
    EXPECT_FALSE(item.isChecked());
    // Checked and marked share the action's one check state, so clearing either clears both.
    command.SetMarked(true);
    EXPECT_TRUE(item.isChecked());
    command.SetMarked(false);
    EXPECT_FALSE(item.isChecked());
}

TEST(OMMenuCommandUIObjectTest, AnItemThatIsGoneLeavesTheStateObjectEmpty)
{
    bool enabled = false;
    auto* item = new QAction;
    item->setData(7);
    item->setText("Revert");
    OVCommandUIObject command(new OMMenuCommandUIObject(item, &enabled));
    // The action may be deleted while a state object still refers to it. Text and tag then read as
    // "" and 0 instead of "Revert" and 7, and setting text or check does nothing. The enabled flag
    // still works because it belongs to the caller.
    delete item;
    command.SetText("Gone");
    command.SetChecked(true);
    EXPECT_EQ(command.GetText(), "");
    EXPECT_EQ(command.GetTag(), 0);
    command.SetEnabled(true);
    EXPECT_TRUE(enabled);
}

TEST(OMEmptyCommandUIObjectTest, OnlyTheEnabledFlagIsKept)
{
    bool enabled = false;
    OVCommandUIObject command(new OMEmptyCommandUIObject(&enabled));
    command.SetText("&Title");
    command.SetChecked(true);
    command.SetMarked(true);
    // Tag 0 is what a target sees when there is no action to read an id from.
    EXPECT_EQ(command.GetTag(), 0);
    EXPECT_EQ(command.GetText(), "");
    command.SetEnabled(true);
    EXPECT_TRUE(enabled);
    command.SetEnabled(false);
    EXPECT_FALSE(enabled);
}

TEST(ValidateCommandUIItemTest, TheItemIsEnabledOnlyWhenTheTargetEnabledIt)
{
    // The result starts as disabled and the last SetEnabled counts. A target that knows the id but
    // sets nothing therefore leaves the item disabled, and mKnown alone tells that case from an
    // unknown id.
    const struct
    {
        const char* mName;
        std::function<bool(OVCommandUIObject&)> mUpdate;
        bool mEnabled;
        bool mKnown;
    } cases[] = {
        {"enables", [](OVCommandUIObject& c) { return c.SetEnabled(true), true; }, true, true},
        {"disables", [](OVCommandUIObject& c) { return c.SetEnabled(false), true; }, false, true},
        {"sets nothing", [](OVCommandUIObject&) { return true; }, false, true},
        {"does not know the id", [](OVCommandUIObject&) { return false; }, false, false},
        {"enables, then disables",
         [](OVCommandUIObject& c) { return c.SetEnabled(true), c.SetEnabled(false), true; }, false,
         true},
    };
    for (const auto& c : cases) {
        QAction item;
        item.setData(1000);
        ScriptedValidator target(c.mUpdate);
        // Starts as the opposite of the expected answer, so the check fails if the call does not
        // write it.
        bool known = !c.mKnown;
        EXPECT_EQ(ValidateCommandUIItem(&item, target, &known), c.mEnabled) << c.mName;
        EXPECT_EQ(known, c.mKnown) << c.mName;
    }
}

TEST(ValidateCommandUIItemTest, AnItemOtherThanAnActionGetsTheEmptyStateObject)
{
    // Starts at -1 so that a 0 afterwards proves the target was asked.
    int seenTag = -1;
    ScriptedValidator target([&seenTag](OVCommandUIObject& command) {
        seenTag = command.GetTag();
        command.SetText("ignored");
        command.SetEnabled(true);
        return true;
    });
    QObject notAnAction;
    // The third argument may be left out when the caller does not need to know whether the id was
    // recognised.
    EXPECT_TRUE(ValidateCommandUIItem(&notAnAction, target));
    EXPECT_EQ(seenTag, 0);
    EXPECT_TRUE(ValidateCommandUIItem(nullptr, target));
    EXPECT_EQ(seenTag, 0);
}
