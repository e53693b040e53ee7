#include "OMScriptDisplay.h"
#include "OMScriptView.h"
#include "OVMultiPageText.h"
#include "ScriptViewTestSupport.h"
#include "SplitViewLayout.h"

#include <gtest/gtest.h>

namespace {

class ScriptPaneLayoutTest : public ScriptViewTest
{
};

// The display mode a script pane was given comes back in the captured
// layout, on either side of a split window, and a layout given back puts
// it on the text again.
TEST_F(ScriptPaneLayoutTest, TheCapturedLayoutGivesBackThePanesDisplayMode)
{
    SetParagraphs(*mDocument->SP().GetScript(), {{OVElement::kActionType, "The door opens."}});
    OMScriptWindowController controller(mDocument.get());
    ScriptWindow window(controller, *mDocument);
    OMSplitView& splitView = *window.GetSplitView();
    splitView.SetSplitOrientation(OVSplitView::kStacked);
    ASSERT_NE(splitView.GetSecondPane(), nullptr);
    ASSERT_NE(dynamic_cast<OMScriptDisplay*>(splitView.GetSecondPane()->GetDisplayPane()), nullptr);

    for (const int mode :
         {OMScriptDisplay::kNormalView, OMScriptDisplay::kSpeedView, OMScriptDisplay::kPageView}) {
        SCOPED_TRACE(mode);
        splitView.SetPanel(2, OVView::kScriptPanel, mode);
        const OVSplitViewState state = SplitViewLayout::Capture(splitView);
        EXPECT_EQ(state.mSecondType, OVView::kScriptPanel);
        EXPECT_EQ(state.mSecondMode, mode);
        EXPECT_EQ(state.mFirstMode, mode);
    }

    // Stored in Normal View, opened in Speed View: the stored mode wins.
    OVSplitViewState stored = SplitViewLayout::Capture(splitView);
    stored.mFirstMode = OMScriptDisplay::kNormalView;
    stored.mSecondMode = OMScriptDisplay::kNormalView;
    splitView.SetPanel(1, OVView::kScriptPanel, OMScriptDisplay::kSpeedView);
    ASSERT_FALSE(mDocument->Text().IsPageView());
    SplitViewLayout::ApplyTo(stored, splitView);
    EXPECT_TRUE(mDocument->Text().IsPageView());
    EXPECT_FALSE(mDocument->Text().DrawsPageFrames());
    EXPECT_EQ(SplitViewLayout::Capture(splitView).mFirstMode, OMScriptDisplay::kNormalView);
}

} // namespace
