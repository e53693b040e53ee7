/*
 * Drives the controller of a script pane the way its user does: zoom and element popups, scroll
 * bars, edit actions, view modes, keys held down and the mouse wheel. Tests reach the controller
 * through the window's first pane, act on it or on its display, and read the outcome from the
 * shared text, from the widgets and from recorded notifications. A recorder hears what is posted
 * while it lives, so it is created after the setup whose notifications should not count. Menu
 * states come from validating a throwaway item by its tag. The scale correction is a static
 * function and is tested without a window.
 */
#include "BenchScript.h"
#include "CommandItemValidation.h"
#include "OMQuireTextPP.h"
#include "OMSPWindow.h"
#include "OMScriptDisplay.h"
#include "OMScriptViewController.h"
#include "OMScriptWindowController.h"
#include "OMSplitView.h"
#include "OMTextView.h"
#include "OMUndoManager.h"
#include "OVChangeDisplayModeCommand.h"
#include "OVElement.h"
#include "OVMacroObject.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptPaneCommandFactory.h"
#include "OVUsageEvent.h"
#include "PlatformDocumentTestSupport.h"
#include "QuireConversions.h"
#include "ScriptPaneNotifications.h"
#include "SplitViewNotifications.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts the notifications of one name and keeps their arguments.
class PaneNotificationRecorder : public OVObserver
{
public:
    explicit PaneNotificationRecorder(const std::string& name)
    {
        OVNotificationCenter::Instance()->AddObserver(this, name);
    }
    // The centre was given a pointer to this object, and recorders live on a test's stack, so each
    // withdraws itself before its memory goes.
    ~PaneNotificationRecorder() override
    {
        OVNotificationCenter::Instance()->RemoveObserver(this, std::string());
    }
    // Both lists grow by one entry for each notification, so an index means the same notification
    // in either, and the size of either is the number heard.
    void Notify(const OVNotification& notification) override
    {
        mArguments.push_back(notification.GetArgument());
        mSenders.push_back(notification.mSender);
    }
    std::vector<std::string> mArguments;
    std::vector<const void*> mSenders;
};

// The enabled and checked state the controller gives a menu item.
struct PaneItemState
{
    bool mEnabled;
    bool mChecked;
};

class ScriptPaneControllerTest : public DocumentWindowTest
{
protected:
    // Both casts are to references, so a first pane that is not a text view, or not run by a
    // script controller, throws at once instead of giving null.
    OMScriptViewController& Controller(OMNSDocument& host)
    {
        auto& pane = dynamic_cast<OMTextView&>(*Window(host).GetPane(1));
        return dynamic_cast<OMScriptViewController&>(*pane.GetTextController());
    }
    static OMScriptDisplay& Display(OMScriptViewController& controller)
    {
        return *controller.GetScriptDisplay();
    }
    static PaneItemState Validate(OMScriptViewController& controller, int tag)
    {
        QAction item;
        item.setData(tag);
        // A QAction must be checkable to carry a check mark, so this comes before the controller
        // validates the item and sets its state.
        item.setCheckable(true);
        const bool enabled = ValidateCommandUIItem(&item, controller);
        return {enabled, item.isChecked()};
    }
    // The text is joined in one string in which each paragraph takes its characters plus a return.
    // Tests search it to turn words into offsets for selections.
    static std::string AllText(OVSPText& text)
    {
        return text.GetText(OVDocumentRangeSpec(), false, false);
    }
    // A script of about 120 pages: headings, action, cues and dialogue.
    static void FillBenchScript(OVScript& script)
    {
        std::vector<BenchParagraph> paragraphs;
        // One call gives both the whole text and, through the pointer, the ranges and kinds that
        // cut it into paragraphs.
        const std::string text = BenchScript(120, &paragraphs);
        std::vector<std::pair<int, std::string>> typed;
        for (const BenchParagraph& paragraph : paragraphs) {
            // Kinds other than heading, cue and dialogue become Action.
            const int type = paragraph.kind == kBenchHeading    ? OVElement::kSceneHeadingType
                             : paragraph.kind == kBenchCue      ? OVElement::kCharacterType
                             : paragraph.kind == kBenchDialogue ? OVElement::kDialogueType
                                                                : OVElement::kActionType;
            // A paragraph's end lies past its closing return, so one is taken off to leave the
            // words alone: a range from 0 to 17 gives the 16 characters of "INT. HOUSE - DAY".
            typed.emplace_back(
                type, text.substr(static_cast<std::size_t>(paragraph.start),
                                  static_cast<std::size_t>(paragraph.end - paragraph.start - 1)));
        }
        SetParagraphs(script, typed);
    }
};

TEST_F(ScriptPaneControllerTest, TheZoomPopupShowsTheScalesStepAndAChoiceSetsItsScale)
{
    OMNSDocument& host = NewScript(true);
    OMScriptViewController& controller = Controller(host);
    OVSPText& text = *Script(host).GetQuireDocument()->GetSPText();
    ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
    QComboBox& zoom = *controller.GetZoomPopup();
    ASSERT_EQ(zoom.count(), 9);
    EXPECT_EQ(zoom.itemText(0).toStdString(), "75%");
    // The items' data are menu tags that rise with the index: index 8 holds 13129, and index 1,
    // chosen below, answers to 13122.
    EXPECT_EQ(zoom.itemData(8).toInt(), 13129);

    text.SetScale(1142);
    // The scale was set on the text behind the popup's back, so the popup has to be told to look
    // at it again.
    controller.UpdateZoomSelection();
    EXPECT_EQ(zoom.currentText().toStdString(), "125%");

    PaneNotificationRecorder usage(kUsageEventNotification);
    // Emitting the signal stands in for a user's choice. It does not move the combo box's current
    // item by itself, so the "90%" read below was put there by the controller.
    zoom.activated(1);
    EXPECT_EQ(text.GetScale(), 857);
    EXPECT_EQ(zoom.currentText().toStdString(), "90%");
    EXPECT_EQ(usage.mArguments, std::vector<std::string>{"Zoom 90%"});
    // The menu has to agree with the popup: the chosen step's tag is checked and its neighbour's
    // is not.
    EXPECT_TRUE(Validate(controller, 13122).mChecked);
    EXPECT_FALSE(Validate(controller, 13123).mChecked);
}

TEST_F(ScriptPaneControllerTest, ScrollBarsFollowA120PageScriptAndThePagePlacardFollowsTheKnob)
{
    OMNSDocument& host = NewScript(true);
    OMScriptViewController& controller = Controller(host);
    OVSPText& text = *Script(host).GetQuireDocument()->GetSPText();
    FillBenchScript(*Script(host).GetQuireDocument()->GetScript());
    ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
    // The caret goes to the start and the knob to the top, so the placard is first read from a
    // known place.
    Display(controller).SetSelection(OVRangeSpec(0, 0), false);
    QApplication::processEvents();
    controller.ScrollAction(true, OMQuireTextViewController::ScrollerPart::kKnob, 0.0);

    // Nothing to scroll sideways at actual size: that bar is disabled.
    EXPECT_FALSE(controller.GetHorizontalScroller()->isEnabled());
    ASSERT_TRUE(controller.GetVerticalScroller()->isEnabled());
    const std::string first = controller.GetPageButton()->text().toStdString();
    // "1 of " has five characters; what follows them is the page count, which is cut out below as
    // the expected ending of later captions.
    EXPECT_EQ(first.substr(0, 5), "1 of ") << first;

    // The knob at the middle: half the largest position, so the middle of
    // the view is the middle of the script, where its middle pages meet.
    controller.ScrollAction(true, OMQuireTextViewController::ScrollerPart::kKnob, 0.5);
    const int largest = text.GetScrollMax().mY;
    // The knob's fraction is turned into whole units, so a difference of up to 2 is allowed for
    // rounding.
    EXPECT_NEAR(text.GetScrollPosition().mY, largest / 2, 2);
    const std::string middle = controller.GetPageButton()->text().toStdString();
    const std::string last = first.substr(5);
    const int pages = std::stoi(last);
    // Guards the premise of a long script; with few pages the middle would be too coarse a test.
    EXPECT_GE(pages, 110);
    ASSERT_NE(middle.find(" of "), std::string::npos) << middle;
    EXPECT_EQ(middle.substr(middle.find(" of ") + 4), last);
    // std::stoi reads the leading digits and stops at the space, so "60 of 120" gives 60. With 120
    // pages the middle is (120 + 1) / 2.0 = 60.5, and a tolerance of 1 accepts page 60 or 61.
    EXPECT_NEAR(std::stoi(middle), (pages + 1) / 2.0, 1.0) << middle;

    // A page click moves on by most of a view, a line click by a line.
    const int before = text.GetScrollPosition().mY;
    controller.ScrollAction(true, OMQuireTextViewController::ScrollerPart::kIncrementPage, 0);
    const int page = text.GetScrollPosition().mY - before;
    controller.ScrollAction(true, OMQuireTextViewController::ScrollerPart::kDecrementLine, 0);
    // Taking off the page click's distance leaves the line click's own. It went up, so the number
    // is negative and is negated below to compare the sizes.
    const int line = text.GetScrollPosition().mY - before - page;
    EXPECT_GT(page, 100);
    EXPECT_LT(line, 0);
    // Comparing the two clicks with each other holds whatever the line height is: a page click
    // must cover more than five lines.
    EXPECT_GT(page, -line * 5);
}

TEST_F(ScriptPaneControllerTest, EditActionsCutPasteAndUndoThroughTheDocumentsUndoManager)
{
    OMNSDocument& host = NewScript(true);
    OMScriptViewController& controller = Controller(host);
    OVSPText& text = *Script(host).GetQuireDocument()->GetSPText();
    SetParagraphs(*Script(host).GetQuireDocument()->GetScript(),
                  {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                   {OVElement::kActionType, "John enters."}});
    ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
    const std::string typed = AllText(text);
    // The heading fills 0 to 15 and its return is at 16, so "John " runs from 17 to 21 and
    // "enters" is found at 22. The selection then covers 22 up to 28.
    const int enters = static_cast<int>(typed.find("enters"));
    Display(controller).SetSelection(OVRangeSpec(enters, enters + 6), false);

    // Cut needs something selected, so the item is validated after the selection is made.
    EXPECT_TRUE(Validate(controller, 12).mEnabled);
    QAction cut;
    cut.setData(12);
    ASSERT_TRUE(controller.RespondsToAction("cut:"));
    controller.PerformAction("cut:", &cut);
    EXPECT_EQ(AllText(text).find("enters"), std::string::npos);

    // The cut moved the full stop, so its place is looked up again. Pasting just after it gives
    // ".enters", which the original text does not contain and so cannot be confused with a cut
    // that failed.
    const int end = static_cast<int>(AllText(text).find('.')) + 1;
    Display(controller).SetSelection(OVRangeSpec(end, end), false);
    QAction paste;
    controller.PerformAction("paste:", &paste);
    EXPECT_NE(AllText(text).find(".enters"), std::string::npos) << AllText(text);

    OMUndoManager* undo = host.GetUndoManager();
    ASSERT_NE(undo, nullptr);
    // One undo takes back the paste and the next the cut. They must come in that order, and each
    // edit must have been recorded as a single step for two calls to restore the text.
    undo->Undo();
    undo->Undo();
    EXPECT_EQ(AllText(text), typed);
}

TEST_F(ScriptPaneControllerTest, ASecureScriptDisablesTheClipboardAndDisplayModesKeepingTheCheck)
{
    OMNSDocument& host = NewScript(true);
    OMScriptViewController& controller = Controller(host);
    // An empty secure script: the factory follows the flag, not the text.
    Script(host).GetQuireDocument()->SetSecure(true);
    // The same text is plugged into the display again after the flag changes, here and when the
    // flag is cleared, before any item is validated.
    Display(controller)
        .Plug(std::weak_ptr<OVQuireText>(Script(host).GetQuireDocument()->GetTextPtr()));
    // The first four tags are the clipboard's items and the last three the display modes; tag 12
    // is the Cut of the test above.
    for (const int tag : {12, 13, 14, 15, 7102, 50308, 50309})
        EXPECT_FALSE(Validate(controller, tag).mEnabled) << tag;
    const int shown = Display(controller).GetDisplayMode();
    // Mode 0 belongs to 7102, mode 1 to 50308 and the remaining one to 50309. The item of the mode
    // shown keeps its check mark although the loop above found it disabled.
    EXPECT_TRUE(Validate(controller, shown == 0 ? 7102 : shown == 1 ? 50308 : 50309).mChecked);
    EXPECT_FALSE(Validate(controller, OMScriptViewController::kElementItemTag).mEnabled);

    Script(host).GetQuireDocument()->SetSecure(false);
    Display(controller)
        .Plug(std::weak_ptr<OVQuireText>(Script(host).GetQuireDocument()->GetTextPtr()));
    // Clearing the flag has to bring the items back, so the disabled state cannot be a one-way
    // switch.
    EXPECT_TRUE(Validate(controller, 14).mEnabled);
    EXPECT_TRUE(Validate(controller, 50309).mEnabled);
}

TEST_F(ScriptPaneControllerTest, AModeSwitchPostsOnceAndKeepsTheSelectionInView)
{
    OMNSDocument& host = NewScript(true);
    OMScriptViewController& controller = Controller(host);
    FillBenchScript(*Script(host).GetQuireDocument()->GetScript());
    ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
    OMScriptDisplay& display = Display(controller);
    // The caret is put deep in the script, so a mode switch that lays the text out anew would lose
    // sight of it unless the view is scrolled after it.
    display.SetSelection(OVRangeSpec(30000, 30000), false);
    display.ScrollToSelection();
    // Page View is set before the recorders exist, so this change is not counted and the switch to
    // Speed View is sure to be a real one.
    display.SetDisplayMode(OMScriptDisplay::kPageView);

    PaneNotificationRecorder changes(SplitViewNotifications::kChangeDisplayMode);
    PaneNotificationRecorder usage(kUsageEventNotification);
    ASSERT_TRUE(controller.ExecuteCommand(OVScriptPaneCommandFactory::kSpeedViewCommand));
    EXPECT_EQ(display.GetDisplayMode(), OMScriptDisplay::kSpeedView);
    // Each notification adds one sender, so the size counts the posts: a single switch must not
    // announce itself twice.
    EXPECT_EQ(changes.mSenders.size(), 1u);
    EXPECT_TRUE(display.IsCaretVisible());
    EXPECT_TRUE(Validate(controller, 50308).mChecked);

    // The mode shown: reported, nothing else.
    controller.ExecuteCommand(OVScriptPaneCommandFactory::kSpeedViewCommand);
    // The count of mode changes stays at 1 when the command asks for the mode already shown, while
    // the usage list gains a second entry, since it reports the command and not the change.
    EXPECT_EQ(changes.mSenders.size(), 1u);
    EXPECT_EQ(usage.mArguments,
              (std::vector<std::string>{"Script Speed View", "Script Speed View"}));
}

// The status caption follows the keyboard: Option held shows the macro
// shortcuts of Option, letting go shows the caret hint again.
TEST_F(ScriptPaneControllerTest, HoldingOptionShowsTheMacroShortcutsInTheStatusCaption)
{
    OMNSDocument& host = NewScript(true);
    OMScriptWindowController& window = *Window(host).GetWindowController();
    OVSPDocument& document = *window.GetSPDocument();
    OVMacroObject macro;
    macro.SetName("Kitchen");
    macro.SetText("INT. KITCHEN - DAY");
    macro.SetShortcut("001K");
    // The macro is added straight to the text's data, before the key is pressed that makes the
    // window list it.
    document.GetSPText()->GetTextData().mMacroList.push_back(macro);
    ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
    ASSERT_TRUE(window.isActiveWindow());

    const QString hint = QString::fromStdString(document.GetShortcutTitle());
    QPushButton& caption = *window.GetStatusBar();
    // The caption is waited for, up to a second, because it may be updated from the event loop and
    // not inside the call that caused the change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return caption.text() == hint; }, 1000))
        << caption.text().toStdString();

    // The new script's own Option macros, then the one added.
    const std::string macros = " " + document.GetMacroShortcutsCaption(false, false, true);
    // Without this check the comparison below could pass on a list that lacks the new macro.
    ASSERT_NE(macros.find("[K] Kitchen "), std::string::npos) << macros;
    // The key goes to the native window handle, so it passes through Qt's delivery for the whole
    // window and does not depend on which widget has the focus.
    QTest::keyPress(window.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return caption.text() == QString::fromStdString(macros); }, 1000))
        << caption.text().toStdString();
    // The modifiers given with a release are those left afterwards, hence none here although Alt
    // was part of the press.
    QTest::keyRelease(window.windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return caption.text() == hint; }, 1000))
        << caption.text().toStdString();
}

// A Ctrl shortcut that opens a dialog: Ctrl goes up in the dialog, or out of
// the program's sight. Either way the script window, no longer the one
// typed into, shows its caret hint again and not the Ctrl list.
TEST_F(ScriptPaneControllerTest, AWindowLeftWithCtrlHeldShowsTheCaretHintAgain)
{
    // The first pass releases Ctrl in the dialog, where the script window does not receive it. The
    // second sends no release before the check, so losing the window's activation has to be enough
    // to bring the hint back.
    for (const bool releasedInDialog : {true, false}) {
        SCOPED_TRACE(releasedInDialog ? "Ctrl released in the dialog" : "no release seen");
        OMNSDocument& host = NewScript(true);
        OMScriptWindowController& window = *Window(host).GetWindowController();
        OVSPDocument& document = *window.GetSPDocument();
        ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        const QString hint = QString::fromStdString(document.GetShortcutTitle());
        const QString shortcuts =
            QString::fromStdString(" " + document.GetElementShortcutsCaption());
        // If the two captions were equal, the waits below would succeed without anything having
        // changed.
        ASSERT_NE(shortcuts, hint);
        QPushButton& caption = *window.GetStatusBar();

        QTest::keyPress(window.windowHandle(), Qt::Key_Control, Qt::ControlModifier);
        // The Ctrl list must really be showing before the dialog opens, or the return to the hint
        // would prove nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return caption.text() == shortcuts; }, 5000))
            << caption.text().toStdString();

        QDialog dialog(&window);
        dialog.resize(200, 100);
        // Waiting until the dialog is active ensures that the script window has lost the keyboard.
        ASSERT_TRUE(ShowActive(dialog));
        if (releasedInDialog)
            QTest::keyRelease(dialog.windowHandle(), Qt::Key_Control, Qt::NoModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return caption.text() == hint; }, 5000))
            << caption.text().toStdString();
        dialog.close();
        // The release withheld during the check is sent now, so Ctrl does not stay down for
        // whatever runs next.
        if (!releasedInDialog)
            QTest::keyRelease(window.windowHandle(), Qt::Key_Control, Qt::NoModifier);
    }
}

// The scroll that keeps the selection in place divides by the scale after
// multiplying, so that 75 % and 90 % do not divide by zero.
TEST(ChangeDisplayModeCorrection, ScalesBelowActualSizeScrollByTheUnscaledDistance)
{
    // The result is (before - after) * 1000 / scale in whole numbers, cut towards zero: 60 * 1000
    // / 714 = 84 and -30 * 1000 / 857 = -35. Dividing the scale by 1000 first would turn 714 and
    // 857 into 0. No movement gives 0, and at double size a distance of 300 becomes 150.
    const struct
    {
        int mBefore, mAfter, mScale, mCorrection;
    } cases[] = {
        {100, 40, 714, 84},
        {-30, 0, 857, -35},
        {10, 10, 1000, 0},
        {300, 0, 2000, 150},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OVChangeDisplayModeCommand::CorrectionForScale(c.mBefore, c.mAfter, c.mScale),
                  c.mCorrection)
            << c.mScale;
}

TEST_F(ScriptPaneControllerTest, TheElementPopupFollowsTheCaretAndChangesTheElementInOneStep)
{
    OMNSDocument& host = NewScript(true);
    OMScriptViewController& controller = Controller(host);
    OVScript& script = *Script(host).GetQuireDocument()->GetScript();
    OVSPText& text = *Script(host).GetQuireDocument()->GetSPText();
    SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                           {OVElement::kActionType, "John enters."}});
    ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
    QComboBox& popup = *controller.GetElementPopup();
    // The popup offers exactly as many items as the script has elements, so it follows the
    // script's list and not a fixed one.
    EXPECT_EQ(popup.count(), static_cast<int>(script.GetElementList().GetElements().size()));

    const int action = static_cast<int>(AllText(text).find("John"));
    // An empty range at 17, the "J" of John, puts the caret in the second paragraph; moving it is
    // enough to change the popup.
    Display(controller).SetSelection(OVRangeSpec(action, action), false);
    EXPECT_EQ(popup.currentText().toStdString(), "Action");

    PaneNotificationRecorder usage(kUsageEventNotification);
    // An unknown name is dropped before anything happens: no usage report and no change to the
    // paragraph.
    controller.PerformChangeElement("No Such Element");
    EXPECT_TRUE(usage.mArguments.empty());
    EXPECT_EQ(script.GetElementTypeAt(action), OVElement::kActionType);

    controller.PerformChangeElement("Transition");
    EXPECT_EQ(script.GetElementTypeAt(action), OVElement::kTransitionType);
    EXPECT_EQ(popup.currentText().toStdString(), "Transition");
    EXPECT_EQ(usage.mArguments, std::vector<std::string>{"Change Element To"});
    // A single undo must restore the old type, so the change has to be recorded as one step.
    host.GetUndoManager()->Undo();
    EXPECT_EQ(script.GetElementTypeAt(action), OVElement::kActionType);
}

TEST_F(ScriptPaneControllerTest, SelectedSceneChangedOnlyWhenTheSelectionCrossesIntoAnotherScene)
{
    OMNSDocument& host = NewScript(true);
    OMScriptViewController& controller = Controller(host);
    OVScript& script = *Script(host).GetQuireDocument()->GetScript();
    SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                           {OVElement::kActionType, "John enters."},
                           {OVElement::kSceneHeadingType, "EXT. GARDEN - DAY"},
                           {OVElement::kActionType, "Rain."}});
    // Scenes are worked out from the paragraphs just set, which has to happen before the selection
    // is used to ask which scene it is in.
    script.UpdateScenes();
    ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
    OMScriptDisplay& display = Display(controller);
    // The caret enters the first scene before the recorder is made, so this first selection is not
    // counted as a crossing.
    display.SetSelection(OVRangeSpec(1, 1), false);

    PaneNotificationRecorder scenes(kSelectedSceneChangedNotification);
    // The heading and its return take 0 to 16, so 20 lies inside "John enters.": another
    // paragraph, but the same scene.
    display.SetSelection(OVRangeSpec(20, 20), false);
    EXPECT_TRUE(scenes.mSenders.empty());
    const int garden = static_cast<int>(AllText(*script.GetText()).find("EXT."));
    display.SetSelection(OVRangeSpec(garden + 2, garden + 2), false);
    ASSERT_EQ(scenes.mSenders.size(), 1u);
    // The sender is kept as an untyped address. A display may have several base classes at
    // different addresses, so it is cast to OVDisplayPane first and only then to void.
    EXPECT_EQ(scenes.mSenders[0], static_cast<const void*>(static_cast<OVDisplayPane*>(&display)));

    // The first scene selected with its closing return: that scene alone.
    display.SetSelection(OVRangeSpec(0, garden), false);
    // The range ends at 30, the first character of "EXT.". Counting that end as selected would
    // bring in the second scene and give 2.
    EXPECT_EQ(display.GetSelectedScenes().size(), 1u);
}

// The wheel and the knob both take the view down to the last page's foot,
// however little text that page holds, and no further than a view past it.
TEST_F(ScriptPaneControllerTest, TheLastPageScrollsToItsFootByTheWheelAndTheKnob)
{
    OMNSDocument& host = NewScript(true);
    OMScriptViewController& controller = Controller(host);
    OVSPText& text = *Script(host).GetQuireDocument()->GetSPText();
    ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
    auto* view = controller.findChild<QWidget*>("quireTextView");
    ASSERT_NE(view, nullptr);
    // Two full pages, then a last page of one line, of a few lines, of
    // most of a page.
    std::vector<std::pair<int, std::string>> opening;
    // Paragraphs are added one at a time until the page count reaches three, so the last one added
    // is the single line on page three. The length is tested first, so the page count is not asked
    // of an empty text.
    while (text.GetTextLength() == 0 || text.GetPageCount(true) < 3) {
        opening.emplace_back(OVElement::kActionType, "Line " + std::to_string(opening.size()));
        SetParagraphs(*Script(host).GetQuireDocument()->GetScript(), opening);
    }
    for (const int lastLines : {1, 6, 20}) {
        SCOPED_TRACE(lastLines);
        std::vector<std::pair<int, std::string>> paragraphs = opening;
        // The opening already puts one line on the last page, so counting from 1 adds one fewer
        // than the number wanted: none for 1, five for 6.
        for (int i = 1; i < lastLines; ++i)
            paragraphs.emplace_back(OVElement::kActionType, "More " + std::to_string(i));
        SetParagraphs(*Script(host).GetQuireDocument()->GetScript(), paragraphs);
        // The added lines must still fit on the third page, or the rectangle taken below would not
        // be the last page's.
        ASSERT_EQ(text.GetPageCount(true), 3);
        QApplication::processEvents();
        // Pages count from 0 here, so 2 is the third.
        const OVGenericRect<int> last = text.GetDocumentPageRect(2);
        // View bounds are scaled to the document's units before they are added to a scroll
        // position. The lambda asks again at each call, so it reflects the view as it is then.
        const auto viewHeight = [&text] {
            return ScaleRectToDocument(text.GetQuireRef(), text.GetViewBounds()).mHeight;
        };

        controller.ScrollAction(true, OMQuireTextViewController::ScrollerPart::kKnob, 0.0);
        const QPoint centre = view->rect().center();
        // Starting from -1, which no position at the top equals, lets the loop begin. It ends when
        // a turn of the wheel no longer moves the view, and the limit of 2000 stops a view that
        // never settles.
        int before = -1;
        for (int i = 0; i < 2000 && text.GetScrollPosition().mY != before; ++i) {
            before = text.GetScrollPosition().mY;
            // Qt counts 120 for one notch of a common wheel, and a negative value turns it towards
            // the user, so each event scrolls down by four notches.
            QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, -120 * 4),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        }
        const int wheeled = text.GetScrollPosition().mY;
        // The view's lower edge has reached the page's foot, and the next check keeps its upper
        // edge above that foot, so some of the page stays in sight.
        EXPECT_GE(wheeled + viewHeight(), last.mY + last.mHeight);
        EXPECT_LT(wheeled, last.mY + last.mHeight);

        controller.ScrollAction(true, OMQuireTextViewController::ScrollerPart::kKnob, 1.0);
        // Wheel and knob have to agree on one lowest position, to the unit; the scroll bar must
        // then stand at its maximum too.
        EXPECT_EQ(text.GetScrollPosition().mY, wheeled);
        EXPECT_EQ(controller.GetVerticalScroller()->value(),
                  controller.GetVerticalScroller()->maximum());
    }
}

} // namespace
