/*
 * Tests what a document window reports and posts: the frame it takes on given screens, the post
 * its destructor sends, its link to the script document, and the answers and selection it draws
 * from a single pane. BareWindow gives null for its panes and texts, so those tests see the base
 * class's own behaviour. The pane tests use a window that is handed a function to build its view.
 * The widget is declared before the window over it, so the window is destroyed while its widget
 * still exists.
 */
#include "OMDocumentWindow.h"

#include "OMQuireTextPP.h"
#include "OMRTView.h"
#include "OMScriptView.h"
#include "OVSelectionRangeSpec.h"
#include "OVUndoMgr.h"
#include "ScriptViewTestSupport.h"
#include "StFakeGraphicsFactory.h"
#include "StTestNotificationCenter.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A document window that shows nothing, over a widget the test keeps.
class BareWindow : public OMDocumentWindow
{
public:
    explicit BareWindow(QWidget& widget, OMDocument* document = nullptr)
        : OMDocumentWindow(&widget, document)
    {}
    OVDisplayPane* GetDisplayPane() override { return nullptr; }
    OVTextDisplay* GetTextDisplay() override { return nullptr; }
    OMView* GetTextView() override { return nullptr; }
    OVMultiPageText* GetMultiPageText() override { return nullptr; }
    std::shared_ptr<OVMultiPageText> GetQuireText() override { return nullptr; }
};

// Keeps the name and sender of every post.
class PostLog : public OVObserver
{
public:
    explicit PostLog(const std::string& name)
    {
        OVNotificationCenter::Instance()->AddObserver(this, name);
    }
    // The centre was given this object's address, so the observer has to be taken out before it
    // goes.
    ~PostLog() override { OVNotificationCenter::Instance()->RemoveObserver(this, std::string()); }
    void Notify(const OVNotification& notification) override
    {
        mSenders.push_back(notification.mSender);
    }
    // Addresses to compare, not to follow: the destructor test reads them after the window that
    // posted is gone.
    std::vector<const void*> mSenders;
};

// One placement: the screens present, the frame asked for and the frame SetFrame should give.
// Frames are written left, top, width, height.
struct FrameCase
{
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* mName;
    std::vector<OVFakeScreen> mScreens;
    OVGenericRect<int> mFrame;
    OVGenericRect<int> mClipped;
};

class OMDocumentWindowFrameTest : public testing::TestWithParam<FrameCase>
{
protected:
    StTestNotificationCenter mCentre;
    StFakeGraphicsFactory mGraphics;
};

// Placed through SetFrame, a window keeps to the usable part of the screen
// it belongs to; SetFrameUnclipped places it as asked.
TEST_P(OMDocumentWindowFrameTest, SetFrameClipsToTheBestScreenAndUnclippedDoesNot)
{
    const FrameCase& c = GetParam();
    // The fake screens go in before the window is placed, because the clipping is measured against
    // them.
    mGraphics->mScreens = c.mScreens;
    QWidget widget;
    BareWindow window(widget);
    window.SetFrame(c.mFrame);
    EXPECT_EQ(window.GetFrame(), c.mClipped);
    // The same frame goes through both calls on one window, so the difference in the result comes
    // from the clipping alone.
    window.SetFrameUnclipped(c.mFrame);
    EXPECT_EQ(window.GetFrame(), c.mFrame);
}

// The first rectangle is the whole screen, the second its usable part: here the top 25 rows are
// held back, leaving 25 + 675 = 700. On kRight the two are equal.
const OVFakeScreen kMain{{0, 0, 1000, 700}, {0, 25, 1000, 675}};
const OVFakeScreen kRight{{1000, 0, 800, 600}, {1000, 0, 800, 600}};

// At the bottom right, a frame from 900 to 1200 is cut at 1000, leaving a width of 100, and one
// from 600 to 800 is cut at 700, leaving a height of 100. Under the menu bar the top moves from 0
// to 25 and the height drops from 200 to 175. Across two screens, 100 of the 400 columns lie on
// the main screen and 300 on the right one, which therefore wins.
INSTANTIATE_TEST_SUITE_P(
    Frames, OMDocumentWindowFrameTest,
    testing::Values(
        FrameCase{"Inside", {kMain}, {100, 100, 300, 200}, {100, 100, 300, 200}},
        FrameCase{"PartlyOffTheBottomRight", {kMain}, {900, 600, 300, 200}, {900, 600, 100, 100}},
        FrameCase{"UnderTheMenuBar", {kMain}, {50, 0, 300, 200}, {50, 25, 300, 175}},
        // Mostly on the right screen: clipped to it, not to the main one.
        FrameCase{"AcrossTwoScreens", {kMain, kRight}, {900, 100, 400, 200}, {1000, 100, 300, 200}},
        // Off every screen, it would clip to nothing: it comes onto the
        // nearest screen whole.
        FrameCase{"OffEveryScreen", {kMain}, {1200, 100, 300, 200}, {700, 100, 300, 200}}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.mName); });

class OMDocumentWindowTest : public ScriptViewTest
{
};

// The destructor tells whoever follows the front window, whether or not the
// window was ever in front; once gone it is no window any more.
TEST_F(OMDocumentWindowTest, TheDestructorPostsDeactivatedEvenWhenNeverInFront)
{
    PostLog deactivated("document window deactivated");
    QWidget widget;
    auto window = std::make_unique<BareWindow>(widget, mDocument.get());
    // Taken while the window exists; afterwards it serves as a bare address to look up and
    // compare.
    const void* sender = window->GetSender();
    EXPECT_EQ(OMDocumentWindow::FromSender(sender), window.get());
    // The address of something that is no window must be looked up without being taken for one.
    EXPECT_EQ(OMDocumentWindow::FromSender(&deactivated), nullptr);
    window.reset();
    ASSERT_EQ(deactivated.mSenders.size(), 1u);
    EXPECT_EQ(deactivated.mSenders.front(), sender);
    EXPECT_EQ(OMDocumentWindow::FromSender(sender), nullptr);
}

TEST_F(OMDocumentWindowTest, TheQuireDocumentIsTheScriptDocumentOrNull)
{
    QWidget widget;
    BareWindow withDocument(widget, mDocument.get());
    BareWindow without(widget);
    EXPECT_EQ(withDocument.GetQuireDocument(), &mDocument->SP());
    EXPECT_EQ(withDocument.GetDocument(), mDocument.get());
    EXPECT_EQ(without.GetQuireDocument(), nullptr);
    EXPECT_EQ(withDocument.GetSplitView(), nullptr);
    EXPECT_FALSE(withDocument.IsRichTextWindow());
}

// A single-pane window answers everything from its one pane.
TEST_F(OMDocumentWindowTest, ASinglePanelWindowAnswersFromItsPane)
{
    QWidget widget;
    PanelWindow window(widget, mDocument.get(), mDocument->TextPtr(),
                       [this](OMQuireTextViewController* controller) {
                           return new OMScriptView(controller, mDocument.get());
                       });
    // The cast is unchecked: it relies on the function above having built a text view.
    auto* view = static_cast<OMTextView*>(window.GetTextView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(window.GetDisplayPane(), view->GetDisplayPane());
    EXPECT_EQ(window.GetTextDisplay(), view->GetTextPane());
    EXPECT_EQ(window.GetMultiPageText(), &mDocument->Text());
    EXPECT_EQ(window.GetQuireText().get(), &mDocument->Text());
    EXPECT_FALSE(window.IsRichTextWindow());
    window.ShowRuler(true);
    EXPECT_TRUE(view->GetTextController()->IsRulerShown());
}

TEST_F(OMDocumentWindowTest, OnlyARichTextPaneMakesARichTextWindow)
{
    // Declared before the text that holds its address, so it outlives the text. Both windows share
    // that one text, which leaves the kind of view as the thing that differs.
    OVUndoMgr undo;
    auto text = std::make_shared<OVQuireText>(&undo, nullptr);
    QWidget richWidget;
    PanelWindow rich(richWidget, nullptr, text, [](OMQuireTextViewController* controller) {
        return new OMRTView(controller);
    });
    QWidget plainWidget;
    PanelWindow plain(plainWidget, nullptr, text, [](OMQuireTextViewController* controller) {
        return new PlainTextView(controller, nullptr);
    });
    EXPECT_TRUE(rich.IsRichTextWindow());
    EXPECT_FALSE(plain.IsRichTextWindow());
    EXPECT_EQ(rich.GetMultiPageText(), nullptr);
}

// Coming up, the window's pane takes the text's selection again (the pane
// may remember another) and becomes the active pane.
TEST_F(OMDocumentWindowTest, RestoreSelectionReselectsTheTextsSelectionAndActivates)
{
    SetParagraphs(*mDocument->SP().GetScript(), {{OVElement::kActionType, "The door opens."}});
    QWidget widget;
    PanelWindow window(widget, mDocument.get(), mDocument->TextPtr(),
                       [this](OMQuireTextViewController* controller) {
                           return new PlainTextView(controller, mDocument.get());
                       });
    ASSERT_TRUE(ShowActive(widget));
    // Showing the window may have made the pane active already; clearing the focus makes the last
    // check depend on RestoreSelection.
    window.GetPanel()->GetController()->clearFocus();
    OVTextDisplay& display = *window.GetTextDisplay();
    // The pane's selection is set first and the text's second. The assertion after them proves the
    // two really differ, since otherwise the restore would have nothing to show.
    display.SetSelection(OVRangeSpec(1, 2), false);
    mDocument->Text().SetSelection(OVRangeSpec(4, 8), false);
    ASSERT_EQ(display.GetSelection(), OVGenericRange<int>(1, 2));

    window.RestoreSelection();
    EXPECT_EQ(display.GetSelection(), OVGenericRange<int>(4, 8));
    EXPECT_EQ(mDocument->Text().GetRange(OVSelectionRangeSpec()), OVGenericRange<int>(4, 8));
    EXPECT_TRUE(window.GetPanel()->IsActive());
}

} // namespace
