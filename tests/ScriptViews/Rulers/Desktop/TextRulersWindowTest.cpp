/*
 * Checks that a drag on the ruler view reaches the text, its undo history and the guide in the
 * text view, and that hiding the ruler resizes the text and is stored as a preference. The
 * fixture's helpers open a document, find its text view controller and send Qt mouse events; the
 * tests then read the result mostly from the text itself. The last two tests concern the timer by
 * which the rich-text view brings its ruler up to date when no notification does.
 */
#include "OMCommandRouting.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMRTView.h"
#include "OMRTViewController.h"
#include "OMRuler.h"
#include "OMRulerView.h"
#include "OMScriptViewController.h"
#include "OMTextView.h"
#include "OVCorePreferenceKeys.h"
#include "OVMarginMarkers.h"
#include "OVPreference.h"
#include "OVRTDocument.h"
#include "OVRTText.h"
#include "OVSelectionRangeSpec.h"
#include "OVTimeHandler.h"
#include "OVUndoMgr.h"
#include "PlatformDocumentTestSupport.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The rulers of real script and rich-text windows, driven through the
// ruler view with the mouse and through View > Ruler's routing.
class TextRulersTest : public DocumentWindowTest
{
protected:
    // A new rich-text document's window, shown and active.
    OMRTDocument& NewRichText()
    {
        OMNSDocument* host = OMNSDocument::DocumentWithBlankTextDoc(false);
        EXPECT_NE(host, nullptr);
        // Casting to a reference throws if the new document is not a rich-text one.
        auto& document = dynamic_cast<OMRTDocument&>(*host->GetOMDocument());
        EXPECT_TRUE(ShowActive(*document.GetRTWindow()->GetController()));
        return document;
    }
    static OMQuireTextViewController& ControllerOf(OMRTDocument& document)
    {
        return *document.GetRTWindow()->GetPanel()->GetTextController();
    }
    static OMScriptViewController& ControllerOf(const OMNSDocument& host)
    {
        // In a script window the text sits in a split view's pane; index 1 is its first.
        auto& pane = dynamic_cast<OMTextView&>(*Window(host).GetPane(1));
        return dynamic_cast<OMScriptViewController&>(*pane.GetTextController());
    }
    // Reads the stops at the current selection, in points.
    static std::vector<int> StopsOf(OVQuireText& text)
    {
        std::vector<int> positions;
        for (const OVTabstop& stop : text.GetTabstops(OVSelectionRangeSpec()))
            positions.push_back(stop.GetPosition());
        return positions;
    }
    // A press, a movement and a release on the ruler view, in ruler pixels.
    static void DragOnRuler(OMRulerView& view, int fromX, int fromY, int toX, int toY)
    {
        // Taken once before the press, so the three events share one origin even if the ruler
        // changes during the drag.
        const int origin = view.GetRuler()->GetOrigin().mX;
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(origin + fromX, fromY));
        QTest::mouseMove(&view, QPoint(origin + toX, toY));
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(origin + toX, toY));
    }
    // View > Ruler as the menu bar sends it.
    static std::unique_ptr<QAction> RulerItem()
    {
        // Routing needs both the command number in the item's data and the action attached to it.
        // The caller owns the item, as no menu does.
        auto item = std::make_unique<QAction>();
        item->setData(OMQuireTextViewController::kToggleRulerCommand);
        SetMenuItemAction(*item, OMQuireTextViewController::kToggleRulerAction);
        return item;
    }
    static bool StoredRulerShown()
    {
        // Stands as the answer unless the preference lookup overwrites it.
        bool shown = true;
        OVPreference().GetBool(kRulerShownPrefKey, shown);
        return shown;
    }
};

TEST_F(TextRulersTest, ATabPulledFromTheWellIsDraggedOffAndComesBackWithUndo)
{
    OMRTDocument& document = NewRichText();
    OMQuireTextViewController& controller = ControllerOf(document);
    EXPECT_NE(dynamic_cast<OMRTViewController*>(&controller), nullptr);
    OMRulerView& view = *controller.GetRulerView();
    // The window and the controller must hand out the same ruler, or the tests would look at one
    // and drag on another.
    EXPECT_EQ(document.GetRTWindow()->GetRuler(), view.GetRuler());
    ASSERT_NE(view.GetRuler()->GetTabWell(), nullptr);
    OVRTText& text = *document.GetQuireDocument()->GetRTText();
    OVUndoMgr& undo = *text.GetUndoMgr();
    // A new document's count is taken as the base, so the checks below do not depend on its being
    // zero.
    const int steps = undo.GetUndoCount();

    // Pulled from the lower half of the marker area to pixel 101.
    DragOnRuler(view, 150, 17, 101, 17);
    // 101 px at 72 pixels an inch is 1.4028 in, which snaps to 1.375 in, or 99 points.
    EXPECT_EQ(StopsOf(text), std::vector<int>{99});
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    ASSERT_EQ(view.GetRuler()->GetTabs().size(), 1u);
    // The ruler's own tab has to agree with the stop in the text.
    EXPECT_DOUBLE_EQ(view.GetRuler()->GetTabs().front()->GetPosition(), 99 / 72.0);

    // Dragged above the ruler: gone, as one more step.
    DragOnRuler(view, 99, 16, 99, -10);
    EXPECT_TRUE(StopsOf(text).empty());
    EXPECT_EQ(undo.GetUndoCount(), steps + 2);

    // Takes back the removal alone; the step that pulled the tab stays.
    undo.Undo();
    EXPECT_EQ(StopsOf(text), std::vector<int>{99});
}

TEST_F(TextRulersTest, AnIndentDragIsOneUndoStepThatLeavesTheFirstLine)
{
    OMRTDocument& document = NewRichText();
    OVRTText& text = *document.GetQuireDocument()->GetRTText();
    const OVParagraphDesc before = text.GetParagraphSpec(OVSelectionRangeSpec());
    // The first indent is relative to the left one, so the sum is where the first line really
    // starts. It is the value that has to survive the drag.
    const int firstLine = before.GetLeftIndent() + before.GetFirstIndent();
    OMRulerView& view = *ControllerOf(document).GetRulerView();
    OVUndoMgr& undo = *text.GetUndoMgr();
    const int steps = undo.GetUndoCount();

    // A double click on the marker asks the text and moves nothing.
    const int origin = view.GetRuler()->GetOrigin().mX;
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier,
                       QPoint(origin + before.GetLeftIndent(), 14));
    EXPECT_EQ(text.GetParagraphSpec(OVSelectionRangeSpec()), before);
    EXPECT_EQ(undo.GetUndoCount(), steps);

    // The text view shows its guide while the marker moves.
    OMQuireTextPP& pane = *ControllerOf(document).GetDisplayPane();
    // Press, move and release are sent one by one here, because the guide can be seen only between
    // the press and the release.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier,
                      QPoint(origin + before.GetLeftIndent(), 14));
    QTest::mouseMove(&view, QPoint(origin + 101, 14));
    EXPECT_GE(pane.GetGuidePosition(), 0);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(origin + 101, 14));
    // -1 stands for no guide.
    EXPECT_EQ(pane.GetGuidePosition(), -1);
    const OVParagraphDesc after = text.GetParagraphSpec(OVSelectionRangeSpec());
    EXPECT_EQ(after.GetLeftIndent(), 99);
    // The left indent moved to 99, so the first indent must have changed by the opposite amount.
    EXPECT_EQ(after.GetLeftIndent() + after.GetFirstIndent(), firstLine);
    EXPECT_EQ(after.GetRightIndent(), before.GetRightIndent());
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    EXPECT_DOUBLE_EQ(view.GetRuler()->GetMarkers()->GetLeftMarker().GetPosition(), 99 / 72.0);

    // Unlike the client in the model tests, this text really restores its indent.
    undo.Undo();
    EXPECT_EQ(text.GetParagraphSpec(OVSelectionRangeSpec()).GetLeftIndent(),
              before.GetLeftIndent());
}

// Tabs are a property of the kind of text: the well exists only where tabs are enabled.
TEST_F(TextRulersTest, ScriptRulersShowIndentsOnlyAndRichTextRulersTabsToo)
{
    OMNSDocument& host = NewScript();
    OMRuler* script = ControllerOf(host).GetRuler();
    ASSERT_NE(script, nullptr);
    EXPECT_FALSE(script->AreTabsEnabled());
    EXPECT_EQ(script->GetTabWell(), nullptr);
    OMRuler* rich = ControllerOf(NewRichText()).GetRuler();
    ASSERT_NE(rich, nullptr);
    EXPECT_TRUE(rich->AreTabsEnabled());
    EXPECT_NE(rich->GetTabWell(), nullptr);
}

TEST_F(TextRulersTest, ViewRulerHidesTheRulerGivesItsHeightToTheTextAndIsRemembered)
{
    OMNSDocument& host = NewScript();
    QWidget& window = *Window(host).GetController();
    ASSERT_TRUE(ShowActive(window));
    OMScriptViewController& controller = ControllerOf(host);
    // Both heights are measured before anything is hidden; the later checks are sums of these two.
    const int rulerHeight = controller.GetRulerView()->height();
    const int textHeight = controller.GetQuireTextView()->height();
    EXPECT_EQ(rulerHeight, OMRulerView::kRulerHeight);

    std::unique_ptr<QAction> item = RulerItem();
    // Validating is what sets the item's check mark, so it is repeated after the command before
    // the mark is read again.
    EXPECT_TRUE(ValidateMenuItem(*item, &window));
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(PerformMenuItem(*item, &window));
    EXPECT_FALSE(controller.IsRulerShown());
    // The text gains exactly the ruler's height, so no gap is left.
    EXPECT_EQ(controller.GetQuireTextView()->height(), textHeight + rulerHeight);
    EXPECT_TRUE(ValidateMenuItem(*item, &window));
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(StoredRulerShown());

    // Showing a shown ruler changes nothing.
    controller.ShowRuler();
    // The first call shows the ruler again and restores the old height; the second must not take
    // the height away twice.
    EXPECT_EQ(controller.GetQuireTextView()->height(), textHeight);
    controller.ShowRuler();
    EXPECT_EQ(controller.GetQuireTextView()->height(), textHeight);

    // Hidden again and closed: the next window, script or rich text, opens
    // without a ruler.
    EXPECT_TRUE(PerformMenuItem(*item, &window));
    EXPECT_FALSE(StoredRulerShown());
    host.Close();
    // Lets events queued by closing the window run before the next one is opened.
    QApplication::processEvents();
    OMNSDocument& next = NewScript();
    // The setting is shared: hidden in a script window, the ruler is also missing from a new
    // rich-text window.
    EXPECT_FALSE(ControllerOf(next).IsRulerShown());
    EXPECT_FALSE(ControllerOf(NewRichText()).IsRulerShown());
}

TEST_F(TextRulersTest, TheRichTextViewRefreshesItsRulerOnItsTimer)
{
    OMRTDocument& document = NewRichText();
    OMRTWindow& window = *document.GetRTWindow();
    auto& panel = dynamic_cast<OMRTView&>(*window.GetPanel());
    OVRTText& text = *document.GetQuireDocument()->GetRTText();
    // Hidden, the ruler hears no notice; only its timer brings it up to date.
    window.ShowRuler(false);
    // 144 points is 2 in, the position expected after the refresh.
    text.SetParagraphSpec(OVParagraphDesc::MakeLeftIndent(144), OVSelectionRangeSpec());
    OVRuler* ruler = window.GetRuler();
    ASSERT_NE(ruler, nullptr);
    // Shows that the marker really was out of date, since otherwise the check after OnTime() would
    // prove nothing.
    EXPECT_NE(ruler->GetMarkers()->GetLeftMarker().GetPosition(), 2.0);
    // Called directly, so the test need not wait for the timer.
    panel.OnTime();
    EXPECT_DOUBLE_EQ(ruler->GetMarkers()->GetLeftMarker().GetPosition(), 2.0);
}

// The rich-text view looks at its ruler again only after its text changed:
// with nothing changed nothing is scheduled, so an idle window wakes nobody.
// A paragraph's new indent, which no notice the ruler hears announces, is
// shown at the next idle pass; so is a change of the text.
TEST_F(TextRulersTest, TheRichTextViewLooksAtItsRulerAgainOnlyAfterItsTextChanged)
{
    OMRTDocument& document = NewRichText();
    OMRTWindow& window = *document.GetRTWindow();
    OVRTText& text = *document.GetQuireDocument()->GetRTText();
    OVRuler* ruler = window.GetRuler();
    ASSERT_NE(ruler, nullptr);
    // Runs whatever opening the window scheduled, so that anything due later comes from the
    // changes below.
    OVTimeHandler::RunDue();
    EXPECT_FALSE(OVTimeHandler::GetNextDueTicks().has_value()) << "the view polls its ruler";

    struct Change
    {
        const char* mName;
        std::function<void()> mMake;
        // In inches. The second case expects 2.0 only because the first has already set the indent
        // to 144 points, so the order of the cases matters.
        double mLeftMarker;
    };
    const Change changes[] = {
        {"a new left indent",
         [&] {
             text.SetParagraphSpec(OVParagraphDesc::MakeLeftIndent(144), OVSelectionRangeSpec());
         },
         2.0},
        {"text typed", [&] { text.InsertText("A TALE"); }, 2.0},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.mName);
        change.mMake();
        // The change itself must schedule the refresh.
        EXPECT_TRUE(OVTimeHandler::GetNextDueTicks().has_value());
        OVTimeHandler::RunDue();
        EXPECT_DOUBLE_EQ(ruler->GetMarkers()->GetLeftMarker().GetPosition(), change.mLeftMarker);
        // The refresh must not schedule itself again, or an idle window would keep waking up.
        EXPECT_FALSE(OVTimeHandler::GetNextDueTicks().has_value());
    }
}
