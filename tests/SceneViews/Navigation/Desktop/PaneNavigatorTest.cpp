/*
 * Tests the navigators that take a pane to a scene or to a script note. The fixture opens a
 * 40-scene script in a real window, and each test drives a navigator directly, then compares the
 * selection and scroll position with those recorded before the call. The text navigator moves the
 * text's selection and scrolls the display, while the scene navigator changes which cards are
 * selected. Indexes and notes that can't be found must leave both kinds of pane as they were.
 * Heading and action paragraphs alternate, so scene n owns paragraphs 2n and 2n + 1.
 */
#include "OMIndexCardPane.h"
#include "OMSceneView.h"
#include "OMSplitView.h"
#include "OVElement.h"
#include "OVNullPaneNavigator.h"
#include "OVParagraphRangeSpec.h"
#include "OVScenePaneNavigator.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptTextPaneNavigator.h"
#include "OVTextDisplay.h"
#include "OVTextPosition.h"
#include "OVView.h"
#include "PlatformDocumentTestSupport.h"
#include "SceneViewsInstall.h"
#include "ScriptTestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

// A script of many scenes in its real window, taller than the window, with
// index cards a split away.
class PaneNavigator : public DocumentWindowTest
{
protected:
    static constexpr int kScenes = 40;

    PaneNavigator() : mHost(NewScript(true))
    {
        InstallSceneViews();
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int scene = 0; scene < kScenes; ++scene) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType,
                                    "INT. ROOM " + std::to_string(scene) + " - DAY");
            paragraphs.emplace_back(OVElement::kActionType,
                                    "One sentence. Two sentence. Three. Four. Five. Six.");
        }
        SetParagraphs(ScriptOf(), paragraphs);
        // The empty paragraph after the last return is no scene of its own.
        const std::int32_t end = ScriptOf().GetText()->GetTextLength();
        // The scene count has to be exactly kScenes, since the tests use index kScenes as the
        // first one outside the list. The type is set before RebuildScenes so that the rebuild
        // sees it.
        ScriptOf().SetElementType(OVElement::kActionType, OVRangeSpec(end, end), true);
        ScriptOf().RebuildScenes();
        EXPECT_TRUE(ShowActive(*Window(mHost).GetNSWindow()));
        QApplication::processEvents();
    }
    // Runs before the base class destructor, which undoes the fixture's own installation first.
    ~PaneNavigator() override { RemoveSceneViews(); }

    OVScript& ScriptOf() { return *Script(mHost).GetQuireDocument()->GetScript(); }
    OVSPText& Text() { return *ScriptOf().GetText(); }
    OVSplitView& Split() { return *Window(mHost).GetSplitView(); }
    // Works while the first pane shows script text. Once a test puts index cards there the cast
    // gives null, so such a test has to go through Text() instead.
    OVTextDisplay& Display()
    {
        auto* display = dynamic_cast<OVTextDisplay*>(Split().GetFirstPane()->GetDisplayPane());
        EXPECT_NE(display, nullptr);
        return *display;
    }
    // The caret at the end of the text, shown.
    void ScrollToEnd()
    {
        const int end = Text().GetTextLength();
        Display().SetSelection(OVRangeSpec(end, end), false);
        Display().ScrollToShow(0, OVRangeSpec(end, end));
        // A fatal assertion in a helper ends the helper and not the calling test. It guards the
        // later comparisons, which need a position above the end to scroll back to.
        ASSERT_GT(Display().GetScrollPosition().mY, 0);
    }
    // The start of the selection lies inside the display's view.
    void ExpectCaretInView()
    {
        const OVGenericRect<int> caret =
            Text().GetCaretRectInView(OVTextPosition(Text().GetSelection().mStart));
        // Compares the vertical extent alone: the whole height of the caret must fit between the
        // view's top and bottom.
        const OVGenericRect<int> view = Display().GetViewBounds();
        EXPECT_GE(caret.mY, view.mY);
        EXPECT_LE(caret.mY + caret.mHeight, view.mY + view.mHeight);
    }
    // Walks from the start of the text, because each paragraph's range ends where the next one
    // begins. Index 0 skips the loop and gives 0; index 2 steps over one heading and one action to
    // reach scene 1.
    std::int32_t ParagraphStart(int index)
    {
        std::int32_t start = 0;
        for (int each = 0; each < index; ++each)
            start = Text().GetParagraphRange(start).mEnd;
        return start;
    }
    // A note anchored in the paragraph, or in none for -1.
    std::int32_t NoteIn(int paragraph)
    {
        // Moving the caret is a side effect callers must allow for: a test that compares
        // selections makes its notes first and records the selection afterwards.
        const std::int32_t caret = paragraph >= 0 ? ParagraphStart(paragraph) : 0;
        Text().SetSelection(OVRangeSpec(caret, caret), false);
        return Text().GetScriptNoteMgr()->NewScriptNote(paragraph >= 0, -1);
    }

    OMNSDocument& mHost;
};

TEST_F(PaneNavigator, CreateGivesEachKindOfPaneItsNavigator)
{
    ASSERT_TRUE(Split().SetPanel(1, OVView::kIndexCardPanel, 3));
    // The window is set side by side before panel 2 is filled, and the second pane is looked up
    // after that.
    Split().SetSplitOrientation(OVSplitView::kSideBySide);
    ASSERT_TRUE(Split().SetPanel(2, OVView::kScriptPanel, 0));
    QApplication::processEvents();
    OVDisplayPane plain;
    const std::vector<std::pair<OVDisplayPane*, const std::type_info*>> cases = {
        {Split().GetSecondPane()->GetDisplayPane(), &typeid(OVScriptTextPaneNavigator)},
        {Split().GetFirstPane()->GetDisplayPane(), &typeid(OVScenePaneNavigator)},
        {&plain, &typeid(OVNullPaneNavigator)},
        {nullptr, &typeid(OVNullPaneNavigator)}};
    for (const auto& [pane, type] : cases) {
        // The caller owns the navigator that Create returns. Even a null pane yields an object, so
        // callers need no null check of their own.
        const std::unique_ptr<OVPaneNavigator> navigator(OVNullPaneNavigator::Create(pane));
        ASSERT_NE(navigator, nullptr);
        // Dereferencing inside typeid gives the object's dynamic type, so this compares the exact
        // class and would not accept a subclass.
        EXPECT_EQ(typeid(*navigator), *type) << type->name();
    }
}

TEST_F(PaneNavigator, GoingToTheFirstSceneInTheTextPutsTheCaretAtItsHeadingInView)
{
    ScrollToEnd();
    OVScriptTextPaneNavigator navigator(&Display());
    const OVGenericPoint<int> end = Display().GetScrollPosition();
    navigator.GoToScene(0);
    EXPECT_EQ(Text().GetSelection(), OVGenericRange<int>(0, 0));
    EXPECT_LT(Display().GetScrollPosition().mY, end.mY);
    ExpectCaretInView();

    // Scene 30's heading, the caret only.
    navigator.GoToScene(30);
    const int heading = ScriptOf().GetScene(30).GetOffset();
    EXPECT_EQ(Text().GetSelection(), OVGenericRange<int>(heading, heading));
    ExpectCaretInView();
}

TEST_F(PaneNavigator, ScenesOutsideTheListAndNotesNoParagraphCarriesChangeNothing)
{
    const std::int32_t loose = NoteIn(-1);
    ScrollToEnd();
    const OVGenericRange<int> selection = Text().GetSelection();
    const OVGenericPoint<int> scroll = Display().GetScrollPosition();
    OVScriptTextPaneNavigator navigator(&Display());
    // Valid indexes run from 0 to 39, so -1, 40 and 45 cover both sides and the first index past
    // the end.
    for (const int scene : {-1, kScenes, kScenes + 5}) {
        navigator.GoToScene(scene);
        EXPECT_EQ(Text().GetSelection(), selection) << scene;
        EXPECT_EQ(Display().GetScrollPosition(), scroll) << scene;
    }
    // The first note exists but is anchored in no paragraph; the second id lies well past it.
    for (const std::int32_t note : {loose, loose + 100}) {
        navigator.GoToScriptNote(note, true);
        EXPECT_EQ(Text().GetSelection(), selection) << note;
        EXPECT_EQ(Display().GetScrollPosition(), scroll) << note;
    }
}

TEST_F(PaneNavigator, GoingToANoteSelectsItsParagraphAndScrollsOnlyWhenAsked)
{
    const std::int32_t first = NoteIn(0);
    // Paragraph 41 is the action of scene 20, since 41 = 2 * 20 + 1. It lies far enough above the
    // end for scrolling to show.
    const std::int32_t later = NoteIn(41);
    OVScriptTextPaneNavigator navigator(&Display());
    struct Case
    {
        std::int32_t note;
        int paragraph;
    };
    for (const Case& c : {Case{first, 0}, Case{later, 41}}) {
        SCOPED_TRACE(c.paragraph);
        const std::int32_t start = ParagraphStart(c.paragraph);
        // The range runs to the start of the next paragraph, so the expected selection takes in
        // the closing return.
        const OVGenericRange<int> paragraph(start, Text().GetParagraphRange(start).mEnd);

        ScrollToEnd();
        const OVGenericPoint<int> scroll = Display().GetScrollPosition();
        navigator.GoToScriptNote(c.note, false);
        EXPECT_EQ(Text().GetSelection(), paragraph);
        EXPECT_EQ(Display().GetScrollPosition(), scroll);

        // The paragraph is already selected by the call before, so this also shows that an
        // unchanged selection doesn't suppress the scroll.
        navigator.GoToScriptNote(c.note, true);
        EXPECT_EQ(Text().GetSelection(), paragraph);
        EXPECT_LT(Display().GetScrollPosition().mY, scroll.mY);
    }
    // The first paragraph is in view again.
    navigator.GoToScriptNote(first, true);
    ExpectCaretInView();
}

TEST_F(PaneNavigator, TheSceneNavigatorSelectsTheSceneOnlyAndLeavesOtherIndexesAlone)
{
    ASSERT_TRUE(Split().SetPanel(1, OVView::kIndexCardPanel, 3));
    QApplication::processEvents();
    auto* cards = dynamic_cast<OVScenePane*>(Split().GetFirstPane()->GetDisplayPane());
    ASSERT_NE(cards, nullptr);
    // Two scenes are selected so that a stray call which clears, replaces or narrows the selection
    // is noticed.
    cards->SelectScene(1);
    cards->AddToSelection(2);
    OVScenePaneNavigator navigator(cards);
    for (const int scene : {-1, kScenes}) {
        navigator.GoToScene(scene);
        EXPECT_EQ(cards->GetSelectedSceneIndexes(), (std::vector<int>{1, 2})) << scene;
    }
    navigator.GoToScene(30);
    EXPECT_EQ(cards->GetSelectedSceneIndexes(), std::vector<int>{30});

    // A note in scene 5's action paragraph selects scene 5.
    const std::int32_t note = NoteIn(11);
    navigator.GoToScriptNote(note, true);
    EXPECT_EQ(cards->GetSelectedSceneIndexes(), std::vector<int>{5});
    navigator.GoToScriptNote(note + 100, true);
    EXPECT_EQ(cards->GetSelectedSceneIndexes(), std::vector<int>{5});
}
