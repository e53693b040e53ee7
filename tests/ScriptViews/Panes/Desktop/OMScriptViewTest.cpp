#include "OMScriptView.h"

#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMRTView.h"
#include "OMScriptDisplay.h"
#include "OMScriptViewController.h"
#include "OVMultiPageText.h"
#include "OVNotificationCenter.h"
#include "OVOrvaneStrings.h"
#include "OVRangeSpec.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "OVSelectionRangeSpec.h"
#include "OVString.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "ScriptViewTestSupport.h"
#include "SplitViewTestSupport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A pane of another kind (index cards) over a plain widget.
class CardView : public OMView
{
public:
    CardView() : OMView(new QWidget) {}
    std::int16_t GetPanelType() const override { return kIndexCardPanel; }
    OVDisplayPane* GetDisplayPane() override { return nullptr; }
};

class OMScriptViewTest : public ScriptViewTest
{
protected:
    void SetUp() override
    {
        ScriptViewTest::SetUp();
        SetParagraphs(*mDocument->SP().GetScript(), {{OVElement::kActionType, "The door opens."},
                                                     {OVElement::kActionType, "Nobody comes in."}});
        mWindow.resize(800, 400);
        auto* layout = new QHBoxLayout(&mWindow);
        for (int i = 0; i < 2; ++i) {
            auto* controller = new OMQuireTextViewController(mDocument->TextPtr());
            layout->addWidget(controller);
            mViews.push_back(std::make_unique<OMScriptView>(controller, mDocument.get()));
        }
    }
    void TearDown() override
    {
        mViews.clear();
        ScriptViewTest::TearDown();
    }

    // The second pane's selection after an edit and its undo in the first.
    OVGenericRange<int> SecondPaneAfterUndoInFirst()
    {
        Pane(1).SetSelection(OVRangeSpec(2, 2), false);
        EXPECT_TRUE(View(0).Activate());
        EXPECT_FALSE(View(1).IsActive());
        Pane(0).SetSelection(OVRangeSpec(4, 8), false);
        Pane(0).ReplaceSelection("window", false);
        mDocument->Text().GetUndoMgr()->Undo();
        EXPECT_NE(mDocument->Text().GetRange(OVSelectionRangeSpec()), OVGenericRange<int>(2, 2));
        return Pane(1).GetSelection();
    }

    OMScriptView& View(int index) const { return *mViews[static_cast<std::size_t>(index)]; }
    OMQuireTextPP& Pane(int index) const { return *View(index).GetTextPane(); }

    QWidget mWindow;
    std::vector<std::unique_ptr<OMScriptView>> mViews;
};

// An undo in the first pane moves the text's selection: the second pane,
// visible but inactive, takes it; hidden in a closed half it keeps its own.
TEST_F(OMScriptViewTest, UndoInTheOtherPaneResyncsAVisibleInactivePane)
{
    ASSERT_TRUE(ShowActive(mWindow));
    const OVGenericRange<int> second = SecondPaneAfterUndoInFirst();
    EXPECT_EQ(second, mDocument->Text().GetRange(OVSelectionRangeSpec()));
}

TEST_F(OMScriptViewTest, UndoInTheOtherPaneLeavesAHiddenPaneAlone)
{
    ASSERT_TRUE(ShowActive(mWindow));
    EXPECT_TRUE(View(1).IsVisible());
    View(1).Hide();
    EXPECT_FALSE(View(1).IsVisible());
    EXPECT_EQ(SecondPaneAfterUndoInFirst(), OVGenericRange<int>(2, 2));
}

// A new second pane takes over the first pane's scroll position, but only
// from a script pane: index cards leave it where it is.
TEST_F(OMScriptViewTest, CopyStateFromTakesTheScrollPositionOnlyFromAScriptView)
{
    Pane(0).SetScrollPosition(OVGenericPoint<int>(0, 120));
    Pane(1).SetScrollPosition(OVGenericPoint<int>(0, 40));
    CardView cards;

    View(1).CopyStateFrom(&cards);
    EXPECT_EQ(Pane(1).GetScrollPosition(), OVGenericPoint<int>(0, 40));
    View(1).CopyStateFrom(nullptr);
    EXPECT_EQ(Pane(1).GetScrollPosition(), OVGenericPoint<int>(0, 40));

    View(1).CopyStateFrom(&View(0));
    EXPECT_EQ(Pane(1).GetScrollPosition(), OVGenericPoint<int>(0, 120));
}

// Activating a pane gives its editing view the window's focus and posts
// "Pane Activated" from its display pane; an active pane answers at once.
TEST_F(OMScriptViewTest, ActivateFocusesTheEditingViewAndPostsFromItsPane)
{
    ASSERT_TRUE(ShowActive(mWindow));
    ASSERT_TRUE(View(0).Activate());
    NotificationRecorder fromSecond({"Pane Activated"},
                                    static_cast<const void*>(View(1).GetDisplayPane()));
    ASSERT_TRUE(View(1).Activate());
    EXPECT_TRUE(View(1).IsActive());
    EXPECT_FALSE(View(0).IsActive());
    EXPECT_EQ(View(1).GetNativeView(), View(1).GetTextPane()->GetView());
    const std::size_t posts = fromSecond.Count("Pane Activated");
    EXPECT_GE(posts, 1u);

    EXPECT_TRUE(View(1).Activate());
    EXPECT_EQ(fromSecond.Count("Pane Activated"), posts);
}

// "Switch Document Pane" from a pane's display brings that pane forward.
TEST_F(OMScriptViewTest, SwitchDocumentPaneActivatesThePane)
{
    ASSERT_TRUE(ShowActive(mWindow));
    ASSERT_TRUE(View(0).Activate());
    OVNotificationCenter::Instance()->Post("Switch Document Pane",
                                           static_cast<const void*>(View(0).GetDisplayPane()));
    EXPECT_TRUE(View(0).IsActive());
    OVNotificationCenter::Instance()->Post("Switch Document Pane",
                                           static_cast<const void*>(View(1).GetDisplayPane()));
    EXPECT_TRUE(View(1).IsActive());
}

// The display mode of a script pane is the script text's layout, so a
// stored layout reads back what was set.
TEST_F(OMScriptViewTest, TheDisplayModeIsKeptAsTheTextsLayout)
{
    ASSERT_NE(dynamic_cast<OMScriptDisplay*>(View(0).GetTextPane()), nullptr);
    OVMultiPageText& text = mDocument->Text();
    for (const int mode : {OMScriptDisplay::kSpeedView, OMScriptDisplay::kNormalView,
                           OMScriptDisplay::kPageView, OMScriptDisplay::kSpeedView}) {
        SCOPED_TRACE(mode);
        View(0).SetDisplayMode(mode);
        EXPECT_EQ(View(0).GetDisplayMode(), mode);
        EXPECT_EQ(View(1).GetDisplayMode(), mode);
        EXPECT_EQ(text.IsPageView(), mode != OMScriptDisplay::kSpeedView);
        EXPECT_EQ(text.DrawsPageFrames(), mode == OMScriptDisplay::kPageView);
    }
}

// A pane of another text has the plain pane, which keeps no mode.
TEST_F(OMScriptViewTest, APaneOfAnotherTextKeepsNoDisplayMode)
{
    OVUndoMgr undo;
    auto text = std::make_shared<OVQuireText>(&undo, nullptr);
    OMRTView view(new OMQuireTextViewController(text));
    EXPECT_EQ(dynamic_cast<OMScriptDisplay*>(view.GetTextPane()), nullptr);
    view.SetDisplayMode(OMScriptDisplay::kSpeedView);
    EXPECT_EQ(view.GetDisplayMode(), 0);
    EXPECT_EQ(view.GetMultiPageText(), nullptr);
    EXPECT_TRUE(view.IsRichTextView());
}

// Page, Speed and Normal View are a script pane's: a text document's pane
// shows them disabled, for nothing there would carry them out; a script
// pane keeps them.
TEST_F(OMScriptViewTest, TheDisplayModeItemsAreDisabledInATextDocumentsPane)
{
    OVUndoMgr undo;
    auto text = std::make_shared<OVQuireText>(&undo, nullptr);
    auto* plain = new OMQuireTextViewController(text);
    OMRTView view(plain);
    auto* script = static_cast<OMQuireTextViewController*>(View(0).GetController());
    for (const int tag : {7102, 50308, 50309}) {
        SCOPED_TRACE(tag);
        SplitViewTesting::ItemState state;
        state.mTag = tag;
        state.mEnabled = true;
        OVCommandUIObject item(new SplitViewTesting::RecordingItem(state));
        EXPECT_TRUE(plain->UpdateCommand(item));
        EXPECT_FALSE(state.mEnabled);
        EXPECT_FALSE(plain->ExecuteCommand(tag));
        state.mEnabled = false;
        EXPECT_TRUE(script->UpdateCommand(item));
        EXPECT_TRUE(state.mEnabled);
    }
}

// The script pane answers its document and text; the command handler's
// document is the script document.
TEST_F(OMScriptViewTest, ThePaneAnswersItsScriptDocumentAndText)
{
    EXPECT_EQ(View(0).GetSPDocument(), &mDocument->SP());
    EXPECT_EQ(View(0).GetDocument(), &mDocument->SP());
    EXPECT_EQ(View(0).GetSPText(), &mDocument->Text());
    EXPECT_EQ(View(0).GetMultiPageText(), &mDocument->Text());
    EXPECT_EQ(View(0).GetPanelType(), OVView::kScriptPanel);
    EXPECT_FALSE(View(0).IsRichTextView());
}

// Each script pane checks its spelling; the document holds the spell
// manager of the pane made last, for the spelling commands.
TEST_F(OMScriptViewTest, EachPaneHasASpellCheckerAndTheDocumentASpellManager)
{
    EXPECT_NE(Pane(0).GetAutoSpellChecker(), nullptr);
    EXPECT_NE(Pane(1).GetAutoSpellChecker(), nullptr);
    EXPECT_NE(Pane(0).GetAutoSpellChecker(), Pane(1).GetAutoSpellChecker());
    EXPECT_NE(mDocument->SP().GetSpellMgr(), nullptr);
}

// Destroying a pane deletes its widgets and leaves the text to the other.
TEST_F(OMScriptViewTest, DestroyingAPaneDeletesItsWidgets)
{
    QPointer<QWidget> controller = View(1).GetController();
    QPointer<QWidget> editing = View(1).GetNativeView();
    mViews.pop_back();
    EXPECT_TRUE(controller.isNull());
    EXPECT_TRUE(editing.isNull());

    Pane(0).SetSelection(OVRangeSpec(0, 3), false);
    EXPECT_EQ(Pane(0).GetSelection(), OVGenericRange<int>(0, 3));
}

// The ruler choice is kept for the rulers to come.
TEST_F(OMScriptViewTest, ShowRulerKeepsTheChoiceOnTheController)
{
    auto* controller = static_cast<OMQuireTextViewController*>(View(0).GetController());
    View(0).ShowRuler(true);
    EXPECT_TRUE(controller->IsRulerShown());
    View(0).ShowRuler(false);
    EXPECT_FALSE(controller->IsRulerShown());
}

class OMScriptViewControllerTest : public ScriptViewTest
{
protected:
    void SetUp() override
    {
        ScriptViewTest::SetUp();
        OVScript& script = *mDocument->SP().GetScript();
        SetParagraphs(script, {{OVElement::kActionType, "Cold open."},
                               {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                               {OVElement::kActionType, "Inside."},
                               {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                               {OVElement::kActionType, "Outside."}});
        script.UpdateScenes();
        mController = std::make_unique<OMScriptViewController>(
            std::dynamic_pointer_cast<OVSPText>(mDocument->SP().GetTextPtr()));
    }
    void TearDown() override
    {
        mController.reset();
        ScriptViewTest::TearDown();
    }

    std::int32_t OffsetOf(const std::string& words) const
    {
        OVSPText& script = mDocument->Text();
        const std::string text =
            script.GetText(OVRangeSpec(0, script.GetTextLength()), false, false);
        return static_cast<std::int32_t>(text.find(words));
    }

    // The caret put before WORDS, as a click does, and announced.
    void SelectAt(const char* words)
    {
        OVSPText& text = mDocument->Text();
        const std::int32_t offset = OffsetOf(words);
        text.SetSelection(OVRangeSpec(offset, offset), false);
        const OVTextInterface* sender = &text;
        OVNotificationCenter::Instance()->Post(kSelectionChangedNotification,
                                               static_cast<const void*>(sender));
    }

    std::unique_ptr<OMScriptViewController> mController;
};

// The scene button names the scene that holds the caret: by its number
// once the script is numbered, by its place among the scenes before.
TEST_F(OMScriptViewControllerTest, TheSceneButtonNamesTheScenesOfAScriptNumberedOrNot)
{
    struct Case
    {
        const char* mWords;
        const char* mUnnumbered;
        const char* mNumbered;
    };
    const Case cases[] = {
        {"Cold open.", "", ""},    {"INT. HOUSE", "1", "12"}, {"Inside.", "1", "12"},
        {"EXT. YARD", "2", "12A"}, {"Outside.", "2", "12A"},
    };
    OVSPText& text = mDocument->Text();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.mWords);
        EXPECT_EQ(mController->SceneNameAt(text, OffsetOf(testCase.mWords)), testCase.mUnnumbered);
    }
    OVSceneNumberMgr& numbers = text.GetTextData().mSceneNumberMgr;
    numbers.SetSceneNumber("12", OVTextPosition(OffsetOf("Inside.")));
    numbers.SetSceneNumber("12A", OVTextPosition(OffsetOf("Outside.")));
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.mWords);
        EXPECT_EQ(mController->SceneNameAt(text, OffsetOf(testCase.mWords)), testCase.mNumbered);
    }
}

TEST_F(OMScriptViewControllerTest, TheSceneButtonFollowsTheCaretIntoAScene)
{
    ASSERT_TRUE(ShowActive(*mController));
    const std::string scene = OVString(kOrvaneSceneButtonSceneStr).mString;
    const std::string none = OVString(kOrvaneSceneButtonNoSceneStr).mString;
    const std::pair<const char*, std::string> steps[] = {
        {"Cold open.", none}, {"Inside.", scene + "1"}, {"Outside.", scene + "2"}};
    for (const auto& [words, caption] : steps) {
        SCOPED_TRACE(words);
        const std::int32_t offset = OffsetOf(words);
        mController->GetDisplayPane()->SetSelection(OVRangeSpec(offset, offset), false);
        mController->SyncSceneTitle();
        EXPECT_EQ(mController->GetSceneButton()->text().toStdString(), caption);
    }
}

// Edits that leave the caret where it was still change what holds it: a
// Delete that joins an empty Action to the cue after it leaves the caret in
// the cue, and a heading made Action ends its scene. The placards read the
// caret's paragraph and scene as they are now.
TEST_F(OMScriptViewControllerTest, WindowTellsTruthThePlacardsFollowEditsAroundTheCaret)
{
    OVScript& script = *mDocument->SP().GetScript();
    SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                           {OVElement::kActionType, ""},
                           {OVElement::kCharacterType, "JOHN"},
                           {OVElement::kDialogueType, "Hi."},
                           {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                           {OVElement::kActionType, "Outside."}});
    script.UpdateScenes();
    ASSERT_TRUE(ShowActive(*mController));
    OMQuireTextView& view = *mController->GetQuireTextView();
    view.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mController->GetDisplayPane()->IsFocused(); }));
    auto* popup = mController->findChild<QComboBox*>("elementPopup");
    ASSERT_NE(popup, nullptr);
    OVSPText& text = mDocument->Text();

    const std::int32_t empty = OffsetOf("JOHN") - 1;
    mController->GetDisplayPane()->SetSelection(OVRangeSpec(empty, empty), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->currentText() == "Action"; }));
    QTest::keyClick(&view, Qt::Key_Delete);
    ASSERT_EQ(text.GetElementTypeAt(OVTextPosition(text.GetSelection().mStart)),
              OVElement::kCharacterType);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->currentText() == "Character"; }, 2000))
        << popup->currentText().toStdString();

    const std::string scene = OVString(kOrvaneSceneButtonSceneStr).mString;
    const std::int32_t outside = OffsetOf("Outside.");
    mController->GetDisplayPane()->SetSelection(OVRangeSpec(outside, outside), false);
    mController->SyncSceneTitle();
    ASSERT_EQ(mController->GetSceneButton()->text().toStdString(), scene + "2");
    const std::int32_t yard = OffsetOf("EXT. YARD");
    script.SetElementType(OVElement::kActionType, OVRangeSpec(yard, yard), true);
    EXPECT_EQ(mController->GetSceneButton()->text().toStdString(), scene + "1");
}

// A script opened from a file gets its saved selection after its window is
// made and before the window has the focus: the element pop-up follows it,
// whether the selection comes inside the open's notifications or after.
TEST_F(OMScriptViewControllerTest, TheElementPopUpFollowsASelectionSetBeforeTheFocus)
{
    auto* popup = mController->findChild<QComboBox*>("elementPopup");
    ASSERT_NE(popup, nullptr);
    // The pane the text draws in, as a new window's is, without the focus.
    mController->GetDisplayPane()->Activate();
    ASSERT_FALSE(mController->GetDisplayPane()->IsFocused());
    OVNotificationCenter& centre = *OVNotificationCenter::Instance();
    SelectAt("Inside.");
    EXPECT_EQ(popup->currentText().toStdString(), "Action");

    centre.Post("document is being opened");
    SelectAt("EXT. YARD");
    centre.Post("document has finished opening");
    EXPECT_EQ(popup->currentText().toStdString(), "Scene Heading");
    EXPECT_EQ(mController->GetDisplayPane()->GetSelection().mStart, OffsetOf("EXT. YARD"));

    SelectAt("Outside.");
    EXPECT_EQ(popup->currentText().toStdString(), "Action");
}

// A text written while its document opens (a text file read as a script)
// leaves the caret where the opening found it, while the pop-up followed the
// elements written at the end: once the opening is over it reads the
// caret's paragraph again.
TEST_F(OMScriptViewControllerTest, TheElementPopUpReadsTheCaretsParagraphOnceTheOpeningIsOver)
{
    auto* popup = mController->findChild<QComboBox*>("elementPopup");
    ASSERT_NE(popup, nullptr);
    mController->GetDisplayPane()->Activate();
    OVScript& script = *mDocument->SP().GetScript();
    OVNotificationCenter& centre = *OVNotificationCenter::Instance();
    SelectAt("INT. HOUSE");
    ASSERT_EQ(popup->currentText().toStdString(), "Scene Heading");

    centre.Post("document is being opened");
    SelectAt("Outside.");
    centre.Post(kElementChangedNotification, script.GetSender());
    EXPECT_EQ(popup->currentText().toStdString(), "Action");
    SelectAt("INT. HOUSE");
    centre.Post("document has finished opening");
    EXPECT_EQ(mController->GetDisplayPane()->GetSelection().mStart, OffsetOf("INT. HOUSE"));
    EXPECT_EQ(popup->currentText().toStdString(), "Scene Heading");
}

} // namespace
