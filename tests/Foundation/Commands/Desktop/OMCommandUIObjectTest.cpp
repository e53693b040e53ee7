/*
 * Checks the object through which commands set the title, state and tag of a QAction. Titles come
 * in with "&" markers, are stored without them, and are escaped again for Qt so that a literal "&"
 * is not taken for a mnemonic. The object notices when its action is destroyed and then does
 * nothing. The last test sends a disabled command through the generic wrapper down to a real menu
 * item.
 */
#include "OMCommandUIObject.h"
#include "OVCommand.h"
#include "OVCommandUIObject.h"
#include "OVDisabledCommand.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(OMCommandUIObjectTest, MnemonicMarkersAreRemoved)
{
    struct Case
    {
        const char* mTitle;
        const char* mStored;
    };
    // A doubled "&" becomes one and a single "&" is dropped, read from the left: in "&&&" the
    // first two give "&" and the third goes. The byte 0x8E passes through unchanged.
    const Case cases[] = {
        {"&Save && Close", "Save & Close"},
        {"Save", "Save"},
        {"&&&", "&"},
        {"&&&&", "&&"},
        {"A&", "A"},
        {"", ""},
        {"Caf\x8E &Menu", "Caf\x8E Menu"},
    };
    QAction action;
    OMCommandUIObject item(&action);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mTitle);
        EXPECT_EQ(OMCommandUIObject::RemoveMnemonics(c.mTitle), c.mStored);
        item.SetText(c.mTitle);
        EXPECT_EQ(item.GetText(), c.mStored);
    }
}

TEST(OMCommandUIObjectTest, TheActionShowsTheTitleAsItStands)
{
    QAction action;
    OMCommandUIObject item(&action);
    item.SetText("&Save && Close");
    // Qt's own marker for a literal "&".
    EXPECT_EQ(action.text(), QStringLiteral("Save && Close"));
    EXPECT_EQ(action.iconText(), QStringLiteral("Save & Close"));
    item.SetText("Caf\x8E");
    // Byte 0x8E is an e with acute accent in Mac Roman, so the title is converted on its way to Qt
    // and not passed on as UTF-8.
    EXPECT_EQ(action.text(), QString::fromUtf8("Caf\xC3\xA9"));
}

TEST(OMCommandUIObjectTest, StateAndTag)
{
    QAction action;
    // The tag is read from the action's own data.
    action.setData(1234);
    OMCommandUIObject item(&action);
    EXPECT_TRUE(item.HasAction());
    EXPECT_EQ(item.GetTag(), 1234);

    item.SetEnabled(false);
    EXPECT_FALSE(action.isEnabled());
    item.SetEnabled(true);
    EXPECT_TRUE(action.isEnabled());

    item.SetChecked(true);
    // Qt lets only checkable actions be checked, so setting a check must make the action checkable
    // first.
    EXPECT_TRUE(action.isCheckable());
    EXPECT_TRUE(action.isChecked());
    item.SetChecked(false);
    EXPECT_FALSE(action.isChecked());
    item.SetMarked(true);
    EXPECT_TRUE(action.isChecked());
    item.SetMarked(false);
    EXPECT_FALSE(action.isChecked());
}

TEST(OMCommandUIObjectTest, ClearingACheckOnAPlainActionLeavesItPlain)
{
    QAction action;
    OMCommandUIObject item(&action);
    // Clearing must not make the action checkable, or an ordinary menu item would turn into a
    // check item.
    item.SetChecked(false);
    EXPECT_FALSE(action.isCheckable());
}

TEST(OMCommandUIObjectTest, AGoneActionIsLeftAlone)
{
    auto action = std::make_unique<QAction>();
    action->setData(9);
    OMCommandUIObject item(action.get());
    // The object keeps no ownership of the action. From here on the setters have no effect, and
    // the getters answer with empty text and 0.
    action.reset();
    EXPECT_FALSE(item.HasAction());
    item.SetText("Gone");
    item.SetEnabled(false);
    item.SetChecked(true);
    EXPECT_EQ(item.GetText(), "");
    EXPECT_EQ(item.GetTag(), 0);

    EXPECT_FALSE(OMCommandUIObject(nullptr).HasAction());
}

TEST(OMCommandUIObjectTest, DisabledCommandDisablesAMenuAction)
{
    QMenu menu;
    QAction* action = menu.addAction(QStringLiteral("Print"));
    action->setData(6);
    // The wrapper takes a heap object that the test does not delete; the action itself belongs to
    // the menu.
    OVCommandUIObject item(new OMCommandUIObject(action));
    EXPECT_EQ(item.GetTag(), 6);
    EXPECT_TRUE(OVCommand(new OVDisabledCommand).UpdateUI(item));
    EXPECT_FALSE(action->isEnabled());
}

} // namespace
