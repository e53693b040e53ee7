/*
 * Drives scene navigation through a real script window and checks where the caret, the card
 * selection and the active pane end up. The fixture builds five scenes, installs a display manager
 * that reports this window as the front one, and keeps a properties controller alive beside it.
 * Tests post a message to the notification center or act on a card pane directly, then read the
 * outcome from the split view, the script's selection or the controller. The display manager has
 * to be in place first, because it answers which pane is in front.
 */
#include "OMSplitView.h"
#include "OVDisplayMgr.h"
#include "OVElement.h"
#include "OVNavScenePropertiesController.h"
#include "OVNavigateSceneMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVScenePane.h"
#include "OVSelectSceneMessage.h"
#include "OVTextDisplay.h"
#include "OVView.h"
#include "PlatformDocumentTestSupport.h"
#include "SceneViewsInstall.h"
#include "ScriptTestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The one script window in front.
class FrontWindowDisplays : public OVDisplayMgr
{
public:
    // Keeps a plain pointer, so the split view must outlive this object.
    explicit FrontWindowDisplays(OVSplitView* split) : mSplit(split) {}
    // Asks the split view anew on each call, so a switched panel or a newly activated pane is
    // found without telling this object. With no active pane the answer is null.
    OVDisplayPane* GetFrontDisplayPane() override
    {
        OVView* pane = mSplit->GetActivePane();
        return pane ? pane->GetDisplayPane() : nullptr;
    }
    OVTextDisplay* GetFrontTextPane() override { return nullptr; }
    OVQuireDocument* GetFrontDocument() override { return nullptr; }
    OVSplitView* GetFrontSplitView() override { return mSplit; }
    bool IsFrontScriptWindow() override { return true; }

private:
    OVSplitView* mSplit;
};

} // namespace

// A script of five scenes in its real window, the scene properties pane's
// controller following the navigator's messages.
class NavigatorSceneMoves : public DocumentWindowTest
{
protected:
    NavigatorSceneMoves() : mHost(NewScript(true)), mProperties(nullptr)
    {
        InstallSceneViews();
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int scene = 0; scene < 5; ++scene) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType,
                                    "INT. ROOM " + std::to_string(scene) + " - DAY");
            paragraphs.emplace_back(OVElement::kActionType, "Something happens.");
        }
        SetParagraphs(ScriptOf(), paragraphs);
        // The empty paragraph after the last return is no scene of its own.
        const std::int32_t end = ScriptOf().GetText()->GetTextLength();
        ScriptOf().SetElementType(OVElement::kActionType, OVRangeSpec(end, end), true);
        ScriptOf().RebuildScenes();
        EXPECT_TRUE(ShowActive(*Window(mHost).GetNSWindow()));
        // Installed last, once the window is shown and its split view can be handed over. The
        // instance allocated here is given up through DeleteInstance in the destructor.
        OVDisplayMgr::SetInstance(new FrontWindowDisplays(&Split()));
    }
    ~NavigatorSceneMoves() override
    {
        // Runs while mProperties is still alive, since members are destroyed after this body.
        OVDisplayMgr::DeleteInstance();
        RemoveSceneViews();
    }

    OVScript& ScriptOf() { return *Script(mHost).GetQuireDocument()->GetScript(); }
    OVSplitView& Split() { return *Window(mHost).GetSplitView(); }
    // Null for a missing pane as well as for one showing another kind of display, so a test can
    // use it to ask what a pane shows.
    OVTextDisplay* TextIn(OVView* pane)
    {
        return pane ? dynamic_cast<OVTextDisplay*>(pane->GetDisplayPane()) : nullptr;
    }
    OVScenePane* CardsIn(OVView* pane)
    {
        return pane ? dynamic_cast<OVScenePane*>(pane->GetDisplayPane()) : nullptr;
    }
    // An empty range at the start of the scene's heading: the place where going to that scene must
    // leave the caret.
    OVGenericRange<int> Caret(int scene)
    {
        const int heading = ScriptOf().GetScene(scene).GetOffset();
        return {heading, heading};
    }
    // Cards in the first pane, the script beside them, the cards active.
    void SplitCardsBesideScript()
    {
        // A failed ASSERT leaves only this helper, so the caller checks the card pane again before
        // using it.
        ASSERT_TRUE(Split().SetPanel(1, OVView::kIndexCardPanel, 3));
        Split().SetSplitOrientation(OVSplitView::kSideBySide);
        ASSERT_NE(Split().GetSecondPane(), nullptr);
        // The second pane may show the script already; its panel is then left alone.
        if (!TextIn(Split().GetSecondPane())) {
            ASSERT_TRUE(Split().SetPanel(2, OVView::kScriptPanel, 0));
        }
        ASSERT_TRUE(Split().ActivatePane(Split().GetFirstPane()));
        QApplication::processEvents();
    }
    // The notification carries the message's address, not a copy made here. A temporary passed by
    // the caller lasts until the full expression ends, so it is still there while the observers
    // run.
    static void Post(const OVMessage& message)
    {
        OVNotificationCenter::Instance()->Post(OVNotification(&message, nullptr));
    }

    OMNSDocument& mHost;
    OVNavScenePropertiesController mProperties;
};

// The same kind of message meets two kinds of pane: the text pane moves its caret to the heading
// of scene 3, the card pane selects card 2.
TEST_F(NavigatorSceneMoves, NavigateSceneMovesTheFrontPaneWhateverItShows)
{
    OVTextDisplay* text = TextIn(Split().GetFirstPane());
    ASSERT_NE(text, nullptr);
    Post(OVNavigateSceneMessage(3));
    EXPECT_EQ(ScriptOf().GetText()->GetSelection(), Caret(3));

    ASSERT_TRUE(Split().SetPanel(1, OVView::kIndexCardPanel, 3));
    QApplication::processEvents();
    OVScenePane* cards = CardsIn(Split().GetFirstPane());
    ASSERT_NE(cards, nullptr);
    Post(OVNavigateSceneMessage(2));
    EXPECT_EQ(cards->GetSelectedSceneIndexes(), std::vector<int>{2});
    // Outside the list: nothing moves.
    Post(OVNavigateSceneMessage(9));
    EXPECT_EQ(cards->GetSelectedSceneIndexes(), std::vector<int>{2});
}

TEST_F(NavigatorSceneMoves, ACardDoubleClickBesideTheScriptMovesAndActivatesTheScript)
{
    SplitCardsBesideScript();
    OVScenePane* cards = CardsIn(Split().GetFirstPane());
    ASSERT_NE(cards, nullptr);
    cards->SelectScene(4);
    cards->HandleDoubleClick();
    EXPECT_EQ(Split().GetActivePane(), Split().GetSecondPane());
    EXPECT_EQ(ScriptOf().GetText()->GetSelection(), Caret(4));
}

// With no script pane beside the cards the double click has no pane to move: the script's
// selection, read beforehand, stays equal and card 4 stays selected.
TEST_F(NavigatorSceneMoves, ACardDoubleClickInAnUnsplitWindowMovesNothing)
{
    ASSERT_TRUE(Split().SetPanel(1, OVView::kIndexCardPanel, 3));
    QApplication::processEvents();
    OVScenePane* cards = CardsIn(Split().GetFirstPane());
    ASSERT_NE(cards, nullptr);
    const OVGenericRange<int> selection = ScriptOf().GetText()->GetSelection();
    cards->SelectScene(4);
    cards->HandleDoubleClick();
    EXPECT_EQ(Split().GetActivePane(), Split().GetFirstPane());
    EXPECT_EQ(ScriptOf().GetText()->GetSelection(), selection);
    EXPECT_EQ(cards->GetSelectedSceneIndexes(), std::vector<int>{4});
}

// Scene indexes count from zero, so 3 is the fourth of the five; its fields must be loaded by the
// time Post returns.
TEST_F(NavigatorSceneMoves, ASceneSelectedInTheListLoadsItsFields)
{
    Post(OVSelectSceneMessage(3));
    EXPECT_EQ(mProperties.GetLoadedScript(), &ScriptOf());
    EXPECT_EQ(mProperties.GetLoadedScenes(), std::vector<int>{3});
}

// The first refresh proves that the controller reads the card pane it was given. After the panel
// switch the test no longer touches that pointer itself and asks the controller alone.
TEST_F(NavigatorSceneMoves, APaneSwitchedToAnotherKindUntoldIsNotReadAgain)
{
    ASSERT_TRUE(Split().SetPanel(1, OVView::kIndexCardPanel, 3));
    QApplication::processEvents();
    OVScenePane* cards = CardsIn(Split().GetFirstPane());
    ASSERT_NE(cards, nullptr);
    cards->SelectScene(2);
    mProperties.SetPane(cards);
    mProperties.Refresh();
    EXPECT_EQ(mProperties.GetLoadedScenes(), std::vector<int>{2});

    // The cards become the outline while no window tells the navigator: the
    // card pane is gone, and a refresh must not read it.
    ASSERT_TRUE(Split().SetPanel(1, OVView::kOutlinePanel, 5));
    QApplication::processEvents();
    mProperties.Refresh();
    EXPECT_EQ(mProperties.GetLoadedScript(), &ScriptOf());
}
