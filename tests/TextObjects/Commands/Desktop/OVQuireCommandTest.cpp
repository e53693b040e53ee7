/*
 * Runs menu commands against a quire text and checks four things together: the change in the text,
 * the events it sends, the undo record it leaves and the state it gives a menu item. The
 * formatting commands share one table-driven test, where each row builds its command from the
 * current text, applies it to a selection and then undoes it. Zooming is tested apart, because it
 * changes the view and must leave no undo step. The last tests cover refusal: commands that leave
 * their menu item alone, commands given another kind of text, and the command that handles
 * nothing.
 */
#include "OVQuireCommand.h"

#include "CommandTestSupport.h"
#include "OVColorMenuCommand.h"
#include "OVFontDesc.h"
#include "OVFontMenuCommand.h"
#include "OVFontSizeMenuCommand.h"
#include "OVHiliteColorMenuCommand.h"
#include "OVNotHandledCommand.h"
#include "OVScalingMenuCommand.h"
#include "OVSpaceBeforeMenuCommand.h"
#include "OVStringText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class OVQuireCommandTest : public CommandTest
{
protected:
    // The pointer is borrowed from mText, so it has to be fetched again whenever a test replaces
    // the text.
    OVTextInterface* Interface() { return mText.get(); }
};

// One row of the formatting test. It holds a maker and not a finished command, because the text a
// command works on is created afresh for each row.
struct MenuChange
{
    const char* mLabel;
    std::function<std::unique_ptr<OVCommandImp>(OVTextInterface*)> mMake;
    // Usage labels expected in order. An empty list is also checked: it means that the command
    // reports no usage at all.
    std::vector<std::string> mEvents;
    int mUndoKind;
    // Asked twice, after the command and again after the undo, so it must be false for untouched
    // text or the second check fails.
    std::function<bool(const OVQuireText&)> mApplied;
};

TEST_F(OVQuireCommandTest, MenuCommandsChangeTheSelectionAsOneUndoStep)
{
    const OVColor red(255, 0, 0);
    const OVColor yellow(255, 255, 0);
    const std::vector<MenuChange> cases = {
        {"font",
         [](OVTextInterface* t) {
             return std::make_unique<OVFontMenuCommand>(t, "Courier Orvane");
         },
         {},
         5,
         [](const OVQuireText& t) {
             return t.GetFontDesc(OVRangeSpec(0, 5)).GetFont() == "Courier Orvane";
         }},
        {"size",
         [](OVTextInterface* t) { return std::make_unique<OVFontSizeMenuCommand>(t, "18"); },
         {},
         6,
         [](const OVQuireText& t) { return t.GetFontDesc(OVRangeSpec(0, 5)).GetSize() == 18; }},
        {"colour",
         [red](OVTextInterface* t) { return std::make_unique<OVColorMenuCommand>(t, red); },
         {"Color"},
         15,
         [red](const OVQuireText& t) {
             return t.GetFontDesc(OVRangeSpec(0, 5)).GetTextColor() == red;
         }},
        {"highlight",
         [yellow](OVTextInterface* t) {
             return std::make_unique<OVHiliteColorMenuCommand>(t, yellow);
         },
         {"Highlight"},
         15,
         [yellow](const OVQuireText& t) {
             return t.GetFontDesc(OVRangeSpec(0, 5)).GetBackColor() == yellow;
         }},
        {"space before",
         [](OVTextInterface* t) { return std::make_unique<OVSpaceBeforeMenuCommand>(t, 3); },
         {"Space Before 3"},
         22,
         [](const OVQuireText& t) {
             // The cast lets this check keep the const signature it shares with the other rows.
             return const_cast<OVQuireText&>(t).GetSpaceBeforeLines(OVRangeSpec(0, 5)) == 3;
         }},
    };
    for (const MenuChange& change : cases) {
        SCOPED_TRACE(change.mLabel);
        // Emptying the undo history and making a new text keeps the rows independent: the single
        // undo step expected below can only come from this row's command.
        mUndo.Clear();
        mText = std::make_unique<OVQuireText>(&mUndo, nullptr);
        SetText(*mText, "Hello world");
        Select(0, 5);
        // Taken from "Hello" but compared later with "world" at 6 to 11. That works because the
        // whole text starts out in one font.
        const OVFontDesc before = mText->GetFontDesc(OVRangeSpec(0, 5));
        // Created only after the text and selection are in place, so setting them up adds nothing
        // to the log.
        ChangeLog log(Sender());

        const std::unique_ptr<OVCommandImp> command = change.mMake(Interface());
        EXPECT_TRUE(command->Execute());

        EXPECT_TRUE(change.mApplied(*mText));
        EXPECT_EQ(log.Usage(), change.mEvents);
        if (!change.mEvents.empty()) {
            // Usage must be the very first entry, ahead of whatever else the change makes the text
            // announce.
            EXPECT_EQ(log.mEntries.front(), "usage:" + change.mEvents.front());
        }
        EXPECT_EQ(mUndo.GetUndoCount(), 1);
        EXPECT_EQ(TopUndoKind(), change.mUndoKind);
        // The rest of the text is left alone.
        EXPECT_EQ(mText->GetFontDesc(OVRangeSpec(6, 11)), before);
        mUndo.Undo();
        EXPECT_FALSE(change.mApplied(*mText));
    }
}

TEST_F(OVQuireCommandTest, ZoomSetsTheScaleAndTellsThePaneAndTheText)
{
    // Only the address of this int matters. It identifies the pane as the sender the recorder
    // listens to, and its value is not checked.
    int pane = 0;
    NotificationRecorder paneHeard({kAppearanceChangedNotification}, &pane);
    NotificationRecorder textHeard({kCheckMaxScrollNotification}, Sender());
    OVScalingMenuCommand zoom(Interface(), &pane, 1500);
    EXPECT_TRUE(zoom.Execute());
    EXPECT_EQ(mText->GetScale(), 1500);
    EXPECT_EQ(paneHeard.Count(kAppearanceChangedNotification), 1u);
    // At least one is enough here, while the pane must be told exactly once.
    EXPECT_GE(textHeard.Count(kCheckMaxScrollNotification), 1u);
    EXPECT_EQ(mUndo.GetUndoCount(), 0);
}

TEST_F(OVQuireCommandTest, OnlyTheZoomStepAtTheExactScaleIsChecked)
{
    mText->SetScale(1250);
    int pane = 0;
    // The neighbours 1249 and 1251 show that the match is exact and not to the nearest step. All
    // four items are enabled, but only 1250 gets a check mark.
    for (const int scale : {1000, 1249, 1250, 1251}) {
        SCOPED_TRACE(scale);
        ItemState state;
        OVCommandUIObject item(new RecordingItem(state));
        OVScalingMenuCommand zoom(Interface(), &pane, scale);
        EXPECT_TRUE(zoom.UpdateUI(item));
        EXPECT_EQ(state.mEnabled, 1);
        EXPECT_EQ(state.mChecked, scale == 1250 ? 1 : 0);
    }
}

TEST_F(OVQuireCommandTest, TheOtherCommandsLeaveTheirItemsToTheCaller)
{
    ItemState state;
    OVCommandUIObject item(new RecordingItem(state));
    OVFontMenuCommand font(Interface(), "Courier Orvane");
    OVSpaceBeforeMenuCommand spaceBefore(Interface(), 1);
    // A false answer must go with an untouched item: mEnabled still reads -1, neither on nor off.
    // The valid font command shows that the refusal is not caused by a bad command.
    EXPECT_FALSE(font.UpdateUI(item));
    EXPECT_FALSE(spaceBefore.UpdateUI(item));
    EXPECT_TRUE(font.IsValid());
    EXPECT_EQ(state.mEnabled, -1);
}

TEST_F(OVQuireCommandTest, ACommandOnAnotherKindOfTextHandlesNothing)
{
    OVStringText other("Hello");
    OVFontSizeMenuCommand size(&other, "18");
    // The null pane is never needed, since the zoom is refused on account of the text.
    OVScalingMenuCommand zoom(&other, nullptr, 2000);
    EXPECT_FALSE(size.Execute());
    EXPECT_FALSE(zoom.Execute());
    ItemState state;
    OVCommandUIObject item(new RecordingItem(state));
    // The answer is ignored on purpose; what counts is that no check mark is set when there is no
    // scale to compare.
    zoom.UpdateUI(item);
    EXPECT_EQ(state.mChecked, 0);
}

TEST_F(OVQuireCommandTest, TheNotHandledCommandAnswersNotHandled)
{
    OVNotHandledCommand command;
    ItemState state;
    OVCommandUIObject item(new RecordingItem(state));
    EXPECT_FALSE(command.Execute());
    EXPECT_FALSE(command.UpdateUI(item));
    EXPECT_EQ(command.GetId(), -99);
    EXPECT_EQ(command.GetName(), "not handled");
}

} // namespace
