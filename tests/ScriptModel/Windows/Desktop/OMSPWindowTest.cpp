/*
 * Runs script and rich-text windows for real: panes are given the keyboard, layouts are split,
 * swapped or restored, and the window, its document and its text are then asked what they show.
 * Two script panes of a window show one text, so page placement and scroll position are read after
 * the pane in question has the focus and pending events have run. Panes without text come from a
 * stub maker that the fixture installs before a test and removes after it. Other tests cover the
 * spelling policy and the colours chosen when a window finishes its setup.
 */
#include "OMCommandRouting.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextViewController.h"
#include "OMSPSplitView.h"
#include "OMScriptView.h"
#include "OMSplitView.h"
#include "OMTextView.h"
#include "OMViewFactory.h"
#include "OVColor.h"
#include "OVElement.h"
#include "OVIgnoreUncapPolicy.h"
#include "OVQuireText.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVSpellCheck.h"
#include "OVSplitViewCommandFactory.h"
#include "OVTextDisplay.h"
#include "PlatformDocumentTestSupport.h"
#include "TemplateTextColors.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A pane of a kind the window cannot show text in, as the scene views will
// make: a plain widget without a display pane.
class BlankPane : public OMView
{
public:
    explicit BlankPane(std::int16_t type) : OMView(new QWidget), mType(type) {}
    std::int16_t GetPanelType() const override { return mType; }
    // The null here is what makes DisplayOf return null for this pane, and what the window must
    // cope with when such a pane has the focus.
    OVDisplayPane* GetDisplayPane() override { return nullptr; }

private:
    std::int16_t mType;
};

// Installs the maker of blank panes for the length of one test. The maker is shared by the whole
// program, so the destructor puts an empty one back and later tests do not inherit the stub.
class OMSPWindowTest : public DocumentWindowTest
{
protected:
    OMSPWindowTest()
    {
        OMViewFactory::SetSceneViewMaker(
            [](std::int16_t type, OMSplitView&) -> OMView* { return new BlankPane(type); });
    }
    ~OMSPWindowTest() override { OMViewFactory::SetSceneViewMaker({}); }

    // Null comes back in three cases: no such pane, a pane without a display pane, and a display
    // pane that is not a text display. The tests use it both to fetch a display and to tell
    // whether a pane shows text.
    static OVTextDisplay* DisplayOf(OMView* view)
    {
        return view ? dynamic_cast<OVTextDisplay*>(view->GetDisplayPane()) : nullptr;
    }
    // Gives the pane the keyboard focus in the shown, active window.
    static void Focus(OMView* pane)
    {
        // A failed ASSERT leaves this helper only; the calling test is marked as failed but
        // carries on with its next line.
        ASSERT_NE(pane, nullptr);
        pane->Activate();
        // Activation goes through the window system and may arrive later, so the helper runs the
        // event loop until the pane reports itself active or the wait times out.
        ASSERT_TRUE(QTest::qWaitFor([pane] { return pane->IsActive(); }));
    }
    // Sends a menu item's action along the window's chain, as choosing the
    // item does.
    static bool ChooseMenuItem(QWidget& window, int tag, const std::string& action)
    {
        // The item lives just for this call. It carries the command's tag as its data and the
        // action's name, and the result tells whether PerformMenuItem found something along the
        // chain to carry it out.
        QAction item;
        item.setData(tag);
        SetMenuItemAction(item, action);
        return PerformMenuItem(item, &window);
    }
};

TEST_F(OMSPWindowTest, TheTextDisplayIsTheScriptViewsElseTheFirstTextPanesElseTheSeconds)
{
    OMNSDocument& host = NewScript(true);
    OMSPWindow& window = Window(host);
    ASSERT_TRUE(ShowActive(*window.GetNSWindow()));
    OMSplitView& split = *window.GetSplitView();

    // With a script pane focused, the four getters agree on pane 1. The later steps pull them
    // apart: the text view and the active text pane follow the focus, while the text display falls
    // back to a pane that shows text.
    Focus(window.GetPane(1));
    EXPECT_EQ(window.GetTextView(), window.GetPane(1));
    EXPECT_EQ(window.GetDisplayPane(), window.GetPane(1)->GetDisplayPane());
    EXPECT_EQ(window.GetTextDisplay(), DisplayOf(window.GetPane(1)));
    EXPECT_EQ(window.GetActiveTextPane(), window.GetPane(1)->GetDisplayPane());

    // Script, then index cards: the cards have the focus.
    split.SetSplitOrientation(OVSplitView::kSideBySide);
    ASSERT_NE(window.GetPane(2), nullptr);
    split.SetPanel(2, OVView::kIndexCardPanel, 3);
    Focus(window.GetPane(2));
    EXPECT_EQ(window.GetTextView(), nullptr);
    EXPECT_EQ(window.GetDisplayPane(), nullptr);
    EXPECT_EQ(window.GetActiveTextPane(), nullptr);
    // The focused cards have no text, so the search goes on to pane 1, which still holds the
    // script.
    EXPECT_EQ(window.GetTextDisplay(), DisplayOf(window.GetPane(1)));

    // Cards, then the script: the cards still have the focus.
    split.SwapPanes();
    ASSERT_EQ(window.GetPane(1)->GetPanelType(), OVView::kIndexCardPanel);
    Focus(window.GetPane(1));
    EXPECT_EQ(window.GetTextView(), nullptr);
    ASSERT_NE(DisplayOf(window.GetPane(2)), nullptr);
    // After the swap pane 1 is the one without text, so the answer has to come from pane 2. This
    // is the last place searched.
    EXPECT_EQ(window.GetTextDisplay(), DisplayOf(window.GetPane(2)));

    // No text anywhere.
    split.SetPanel(2, OVView::kOutlinePanel, 5);
    // Both panes are now blank ones, cards in the first and an outline in the second, so the
    // search runs out and gives null.
    EXPECT_EQ(window.GetTextDisplay(), nullptr);
    EXPECT_EQ(window.GetTextView(), nullptr);
}

TEST_F(OMSPWindowTest, AnInvalidLayoutGivesTheDefaultLayoutButStillItsPanelLock)
{
    OMNSDocument& host = NewScript(true);
    OMSPWindow& window = Window(host);
    ASSERT_TRUE(ShowActive(*window.GetNSWindow()));
    OMSplitView& split = *window.GetSplitView();
    // The window starts from a stacked split with cards, so that falling back to the single script
    // pane is a change the test can see.
    split.SetSplitOrientation(OVSplitView::kStacked);
    split.SetPanel(2, OVView::kIndexCardPanel, 3);

    OVSplitViewState invalid(0, 2, 1, 1, 1, 0, 1); // two panes, no divider
    ASSERT_FALSE(invalid.IsValid());
    // The lock is set on a state already known to be invalid. It is expected to reach the command
    // factory although the rest of the state is thrown away.
    invalid.mPanelLock = true;
    window.ApplySplitViewState(invalid);
    EXPECT_FALSE(split.IsSplit());
    EXPECT_EQ(window.GetPane(1)->GetPanelType(), OVView::kScriptPanel);
    EXPECT_EQ(window.GetPane(2), nullptr);
    EXPECT_TRUE(split.GetCommandFactory().mLocked);

    // A valid one is applied, its lock too; the document asks the same.
    OVSplitViewState valid(150, OVSplitView::kSideBySide, 1, 3, 1, 1, 4);
    ASSERT_TRUE(valid.IsValid());
    // The lock was on after the invalid state, so finding it off below shows that the valid
    // state's lock was applied and not merely left alone.
    valid.mPanelLock = false;
    // This time the state goes in through the document instead of the window, and the window's
    // split view has to show the result.
    Script(host).GetQuireDocument()->ApplySplitViewState(valid);
    EXPECT_EQ(split.GetSplitOrientation(), OVSplitView::kSideBySide);
    ASSERT_NE(window.GetPane(2), nullptr);
    EXPECT_EQ(window.GetPane(2)->GetPanelType(), OVView::kIndexCardPanel);
    EXPECT_EQ(window.GetPane(1)->GetDisplayMode(), 1);
    EXPECT_FALSE(split.GetCommandFactory().mLocked);
    // Reading the layout back through the document closes the circle: orientation and second panel
    // come out as they went in.
    const OVSplitViewState captured = Script(host).GetQuireDocument()->GetSplitViewState();
    EXPECT_EQ(captured.mOrientation, OVSplitView::kSideBySide);
    EXPECT_EQ(captured.mSecondType, OVView::kIndexCardPanel);
}

TEST_F(OMSPWindowTest, TheScriptsSpellManagerForgivesMissingCapitalsOnlyInParentheticals)
{
    OMSPDocument& document = Script(NewScript());
    SetParagraphs(*document.GetQuireDocument()->GetScript(),
                  {{OVElement::kActionType, "He waits. then goes."},
                   {OVElement::kParentheticalType, "(beat. then)"}});
    const std::shared_ptr<OVSpellCheck> manager = document.GetQuireDocument()->GetSpellMgr();
    ASSERT_NE(manager, nullptr);
    OVIgnoreUncapPolicy& policy = manager->GetIgnoreUncapPolicy();
    // Offsets count from 0 through the whole text. "He waits. " fills 0 to 9, so "then" starts at
    // 10. That paragraph has 20 characters and a return at 20, the next starts at 21, and "(beat.
    // " takes seven more, which puts the second "then" at 28. Changing either sentence means
    // counting again.
    const int action = 10;        // "then" in the Action paragraph
    const int parenthetical = 28; // "then" in the Parenthetical
    // Both ranges cover the four letters of an uncapitalised word after a full stop. The
    // paragraph's element type is the one thing that differs in kind, and it decides the answer.
    EXPECT_FALSE(policy.ShouldIgnoreUncapitalized({action, action + 4}));
    EXPECT_TRUE(policy.ShouldIgnoreUncapitalized({parenthetical, parenthetical + 4}));
}

TEST_F(OMSPWindowTest, ARichTextWindowChecksSpellingFromTheStart)
{
    OMNSDocument* host = OMNSDocument::DocumentWithBlankTextDoc(false);
    ASSERT_NE(host, nullptr);
    // Casting to a reference makes a document of the wrong type throw std::bad_cast here, instead
    // of passing on a null pointer.
    auto& document = dynamic_cast<OMRTDocument&>(*host->GetOMDocument());
    OMRTWindow& window = *document.GetRTWindow();
    ASSERT_NE(window.GetPanel(), nullptr);
    OMQuireTextPP* pane = window.GetPanel()->GetTextPane();
    ASSERT_NE(pane, nullptr);
    // Nothing has been typed or switched on yet, so the checker must have been attached while the
    // window was being made.
    EXPECT_NE(pane->GetAutoSpellChecker(), nullptr);
    ASSERT_NE(document.GetQuireDocument()->GetSpellMgr(), nullptr);
    // The default policy forgives nothing.
    EXPECT_FALSE(document.GetQuireDocument()
                     ->GetSpellMgr()
                     ->GetIgnoreUncapPolicy()
                     .ShouldIgnoreUncapitalized({0, 1}));
    EXPECT_EQ(window.GetTextView(), window.GetPanel());
}

TEST_F(OMSPWindowTest, OnlyADocumentFromATemplateGetsBlackOnWhiteAndOnlyWhenTheSettingSaysSo)
{
    // Neither colour is black or white, so a text that was recoloured cannot be mistaken for one
    // that was left alone.
    const OVColor grey(0x8000, 0x8000, 0x8000);
    const OVColor navy(0, 0, 0x6000);
    struct Case
    {
        const char* mName;
        bool mFromTemplate;
        bool mSetting;
        bool mBlackOnWhite;
    };
    const Case cases[] = {
        {"template, setting on", true, true, true},
        {"template, setting off", true, false, false},
        {"no template, setting on", false, true, false},
    };
    for (const Case& c : cases) {
        // The lambda refers to an entry of the local table, so the source must be replaced or
        // cleared before the table goes away. Each pass installs its own, and the end of the test
        // clears it.
        SetBlackOnWhiteSource([&c] { return c.mSetting; });
        OMSPDocument& document = Script(NewScript());
        OVSPText& text = *document.GetQuireDocument()->GetSPText();
        text.SetTextColor(grey);
        text.SetBackgroundColor(navy);
        // The template flag has to be set before FinishSetUp, because that call is where flag and
        // setting are looked at together.
        document.GetQuireDocument()->SetNewDocument(c.mFromTemplate);
        document.GetSPWindow()->FinishSetUp();
        EXPECT_EQ(text.GetTextColor() == OVColor::Black(), c.mBlackOnWhite) << c.mName;
        EXPECT_EQ(text.GetBackgroundColor() == OVColor::White(), c.mBlackOnWhite) << c.mName;
        // Failing to be black on white is not enough for these cases: both colours must be exactly
        // the ones set above.
        if (!c.mBlackOnWhite) {
            EXPECT_EQ(text.GetTextColor(), grey) << c.mName;
            EXPECT_EQ(text.GetBackgroundColor(), navy) << c.mName;
        }
    }
    // The rich-text window runs the same check.
    SetBlackOnWhiteSource([] { return true; });
    OMNSDocument* host = OMNSDocument::DocumentWithBlankTextDoc(false);
    ASSERT_NE(host, nullptr);
    auto& rich = dynamic_cast<OMRTDocument&>(*host->GetOMDocument());
    OVRTText& richText = *rich.GetQuireDocument()->GetRTText();
    richText.SetTextColor(grey);
    rich.GetQuireDocument()->SetNewDocument(true);
    rich.GetRTWindow()->FinishSetUp();
    EXPECT_EQ(richText.GetTextColor(), OVColor::Black());
    EXPECT_EQ(richText.GetBackgroundColor(), OVColor::White());
    // Clears the setting's source so that the value forced here does not reach the tests that
    // follow.
    SetBlackOnWhiteSource({});
}

// In Page View a pane centres the page in its own width. Split side by side
// with the caret at the end of a long script, the two halves show one text at
// two widths: each half, given the keyboard, shows the page centred in it and
// the caret at the end, instead of the halves moving the page back and forth
// until the stack runs out.
TEST_F(OMSPWindowTest, SplittingALongPageViewScriptAtItsEndCentresThePageInEachHalf)
{
    OMNSDocument& host = NewScript(true);
    OMSPWindow& window = Window(host);
    std::vector<std::pair<int, std::string>> paragraphs;
    // 190 scenes of four paragraphs make 760 paragraphs, enough for the 25 pages asserted below.
    for (int scene = 0; scene < 190; ++scene) {
        const std::string n = std::to_string(scene);
        paragraphs.emplace_back(OVElement::kSceneHeadingType, "INT. ROOM " + n + " - NIGHT");
        paragraphs.emplace_back(OVElement::kActionType,
                                "Scene " + n + " goes on a while, then a while longer still.");
        paragraphs.emplace_back(OVElement::kCharacterType, "ANNA");
        paragraphs.emplace_back(OVElement::kDialogueType, "What we said in scene " + n + ".");
    }
    SetParagraphs(*Script(host).GetQuireDocument()->GetScript(), paragraphs);
    QWidget& frame = *window.GetNSWindow();
    ASSERT_TRUE(ShowActive(frame));
    // The frame is made wide enough for both halves of the split to be wider than a page, which
    // the centring sum below depends on.
    frame.resize(1700, 800);
    QApplication::processEvents();
    // Page View is chosen before the split, so the single pane already centres the page and both
    // halves have to do it again at their own widths.
    ASSERT_TRUE(ChooseMenuItem(frame, OVSplitViewCommandFactory::kPageViewCommandId,
                               OMSPSplitView::kFactoryCommandAction));
    OVTextDisplay* script = DisplayOf(window.GetPane(1));
    ASSERT_NE(script, nullptr);
    OVQuireText& text = *Script(host).GetQuireDocument()->GetSPText();
    ASSERT_GE(text.GetPageCount(true), 25);
    // An empty range at the text's length puts the caret after the last character, on the last
    // page.
    const std::int32_t end = text.GetTextLength();
    script->SetSelection(OVRangeSpec(end, end), false);
    script->ScrollToSelection();
    QApplication::processEvents();

    ASSERT_TRUE(ChooseMenuItem(frame, OVSplitViewCommandFactory::kSplitVerticallyCommandId,
                               OMSPSplitView::kSplitViewCommandAction));
    QApplication::processEvents();
    OMSplitView& split = *window.GetSplitView();
    ASSERT_EQ(split.GetSplitOrientation(), OVSplitView::kSideBySide);
    OMView* first = window.GetPane(1);
    OMView* second = window.GetPane(2);
    ASSERT_NE(DisplayOf(second), nullptr);
    // The halves are of different widths, both wider than the page.
    ASSERT_NE(first->GetController()->width(), second->GetController()->width());
    for (OMView* half : {first, second}) {
        SCOPED_TRACE(half == first ? "first half" : "second half");
        // Wrap rectangle and view bounds belong to the one text that both halves show, so they
        // describe this half only after it has the focus and its events have run.
        Focus(half);
        QApplication::processEvents();
        EXPECT_EQ(DisplayOf(half)->GetSelection().mStart, end);
        EXPECT_TRUE(DisplayOf(half)->IsCaretVisible());
        const OVGenericRect<int> page = text.GetWrapRect();
        const int shown = text.GetViewBounds().mWidth;
        // If the view were no wider than the page, there would be no margin to share out and the
        // next check would mean nothing.
        ASSERT_GT(shown, page.mWidth);
        // The margin is split evenly with integer division: a page 700 wide in a view 851 wide
        // starts at 75, since 151 / 2 drops the remainder.
        EXPECT_EQ(page.mX, (shown - page.mWidth) / 2);
    }
}

// A script pane put where index cards or the outline stood shows the script
// where the writer left the selection, not its first page; a script split in
// two shows in both halves the place it showed.
TEST_F(OMSPWindowTest, AScriptPaneInPlaceOfAnotherOrSplitShowsTheSelectionsPlace)
{
    // One way of arriving at a script pane. The commands run in order on a new window, and the
    // flag marks the roads that split the script itself, for which the exact scroll position must
    // survive.
    struct Road
    {
        const char* mName;
        std::vector<int> mCommands;
        bool mSplitsTheScript;
    };
    const Road roads[] = {
        {"summary cards, then Normal View",
         {OVSplitViewCommandFactory::kSummaryCardsCommandId,
          OVSplitViewCommandFactory::kNormalViewCommandId},
         false},
        {"script cards, then Page View",
         {OVSplitViewCommandFactory::kScriptCardsCommandId,
          OVSplitViewCommandFactory::kPageViewCommandId},
         false},
        {"scene view, then Speed View",
         {OVSplitViewCommandFactory::kSceneViewCommandId,
          OVSplitViewCommandFactory::kSpeedViewCommandId},
         false},
        {"cards split in two, then Normal View",
         {OVSplitViewCommandFactory::kSummaryCardsCommandId,
          OVSplitViewCommandFactory::kSplitHorizontallyCommandId,
          OVSplitViewCommandFactory::kNormalViewCommandId},
         false},
        {"the script split in two", {OVSplitViewCommandFactory::kSplitHorizontallyCommandId}, true},
        {"the script split side by side",
         {OVSplitViewCommandFactory::kSplitVerticallyCommandId},
         true},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.mName);
        // Each road gets a document and window of its own, so the panels left by one road cannot
        // affect the next.
        OMNSDocument& host = NewScript(true);
        OMSPWindow& window = Window(host);
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int i = 0; i < 600; ++i)
            paragraphs.emplace_back(OVElement::kActionType,
                                    "Line " + std::to_string(i) + " of what happens.");
        SetParagraphs(*Script(host).GetQuireDocument()->GetScript(), paragraphs);
        ASSERT_TRUE(ShowActive(*window.GetNSWindow()));
        OVTextDisplay* script = DisplayOf(window.GetPane(1));
        ASSERT_NE(script, nullptr);
        // Three quarters down, some ten pages below the first, shown a
        // quarter down the view; put there by the scroll bar's knob, as a
        // writer scrolls.
        const std::int32_t caret =
            Script(host).GetQuireDocument()->GetSPText()->GetTextLength() * 3 / 4;
        script->SetSelection(OVRangeSpec(caret, caret), false);
        script->ScrollToSelection();
        auto* knob = dynamic_cast<OMQuireTextPP*>(script);
        ASSERT_NE(knob, nullptr);
        // Scroll position plus the caret's top in the view gives the caret's place in the
        // document; taking off a quarter of the view's height gives the scroll that shows it a
        // quarter down. Scrolled to 5000 with the caret 300 down a view 800 high, the place is
        // 5000 + 300 - 200 = 5100, which leaves the caret at 200.
        const int place = script->GetScrollPosition().mY + script->GetCaretTop() -
                          window.GetPane(1)->GetController()->height() / 4;
        // Going to the top first makes the second call a real move, wherever ScrollToSelection had
        // left the view.
        knob->ScrollToCoordinate(true, 0);
        knob->ScrollToCoordinate(true, place);
        ASSERT_TRUE(script->IsCaretVisible());
        const int shownAt = script->GetScrollPosition().mY;
        // A position above zero is needed for the later checks to tell the kept place from the
        // first page.
        ASSERT_GT(shownAt, 0);

        OMSplitView& split = *window.GetSplitView();
        for (const int command : road.mCommands) {
            ASSERT_TRUE(split.ExecuteCommand(command)) << command;
            QApplication::processEvents();
        }
        // The commands may have replaced or added panes, so the pane is asked for again instead of
        // using the display fetched before them.
        auto* shown = dynamic_cast<OMView*>(split.GetActivePane());
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->GetPanelType(), OVView::kScriptPanel);
        OVTextDisplay* display = DisplayOf(shown);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->GetSelection().mStart, caret);
        EXPECT_TRUE(display->IsCaretVisible());
        // On roads that pass through cards the script may come back in another view mode, so the
        // position need not be equal: a visible caret and a view below the top are enough.
        EXPECT_GT(display->GetScrollPosition().mY, 0);
        if (road.mSplitsTheScript) {
            EXPECT_EQ(display->GetScrollPosition().mY, shownAt);
            // The writer goes into the other half: it shows that place too.
            OMView* other = window.GetPane(2);
            ASSERT_NE(DisplayOf(other), nullptr);
            Focus(other);
            QApplication::processEvents();
            EXPECT_EQ(DisplayOf(other)->GetScrollPosition().mY, shownAt);
        }
    }
}

} // namespace
