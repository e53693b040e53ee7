/*
 * Splits a script window into two panes and checks the result on screen and on disk. The first
 * test gives each pane a selection of its own, paints both panes and compares where the highlight
 * colour falls in each image. The second stores a split layout through an XML save, closes the
 * document, opens the file again and compares the layout field by field. Both run pending Qt
 * events after changing the split, before they read anything from it.
 */
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMSplitView.h"
#include "OMTextView.h"
#include "OVElement.h"
#include "OVTextDisplay.h"
#include "PlatformDocumentTestSupport.h"
#include "TextViewTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

namespace {

class SplitScriptWindowProbe : public DocumentWindowTest
{
protected:
    // The pane must hold a text view: a reference cast throws std::bad_cast for any other kind, so
    // a wrong pane stops the test here.
    static OMQuireTextView& ViewOf(OMView* pane)
    {
        return *dynamic_cast<OMTextView&>(*pane).GetTextController()->GetQuireTextView();
    }

    // The bounds of the highlight-coloured pixels; empty for none.
    static QRect HighlightBounds(const QImage& image)
    {
        // The mask drops the alpha byte on both sides, so pixels are compared by red, green and
        // blue alone.
        const QRgb highlight = HighlightColour().rgb() & 0xFFFFFF;
        // A default QRect is null, and uniting it with a pixel gives just that pixel. With no
        // match it stays null, which the callers detect with isEmpty().
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == highlight)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
};

TEST_F(SplitScriptWindowProbe, TwoPanesOfANewScriptShowTheirOwnSelections)
{
    OMNSDocument& host = NewScript(true);
    OMSPDocument& document = Script(host);
    OVSPText& text = *document.GetQuireDocument()->GetSPText();
    SetParagraphs(*document.GetQuireDocument()->GetScript(),
                  {{OVElement::kSceneHeadingType, "INT. KITCHEN - NIGHT"},
                   {OVElement::kActionType, "Rain on the glass."},
                   {OVElement::kActionType, "A kettle starts to sing."}});
    OMSPWindow& window = Window(host);
    ASSERT_TRUE(ShowActive(*window.GetNSWindow()));

    window.GetSplitView()->SetSplitOrientation(OVSplitView::kSideBySide);
    OMView* first = window.GetPane(1);
    OMView* second = window.GetPane(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->GetPanelType(), OVView::kScriptPanel);
    QApplication::processEvents();

    // The heading in the first pane, the kettle in the second.
    const std::string all = text.GetText(OVDocumentRangeSpec(), false, false);
    // The search is case-sensitive, and the text is plain ASCII, so the byte offset also serves as
    // a character position.
    const int kettle = static_cast<int>(all.find("kettle"));
    dynamic_cast<OVTextDisplay&>(*first->GetDisplayPane()).SetSelection(OVRangeSpec(0, 4), true);
    dynamic_cast<OVTextDisplay&>(*second->GetDisplayPane())
        .SetSelection(OVRangeSpec(kettle, kettle + 6), true);

    // Both images are taken after both selections are set, so a selection leaking from one pane
    // into the other would spoil the comparison.
    const QRect heading = HighlightBounds(GrabAfresh(ViewOf(first)));
    const QRect kettleLine = HighlightBounds(GrabAfresh(ViewOf(second)));
    ASSERT_FALSE(heading.isEmpty());
    ASSERT_FALSE(kettleLine.isEmpty());
    // Two lines apart at the least: each pane shows its own selection.
    EXPECT_GT(kettleLine.top(), heading.bottom());
    // Four characters are selected in one pane and six in the other, so equal widths would point
    // to a shared selection.
    EXPECT_NE(heading.width(), kettleLine.width());
}

TEST_F(SplitScriptWindowProbe, ASplitLayoutSavedAsXMLComesBackInTheReopenedWindow)
{
    OMNSDocument& host = NewScript(true);
    OMSPWindow& window = Window(host);
    ASSERT_TRUE(ShowActive(*window.GetNSWindow()));
    OMSplitView& split = *window.GetSplitView();
    split.SetSplitOrientation(OVSplitView::kStacked);
    ASSERT_NE(window.GetPane(2), nullptr);
    window.GetPane(2)->SetDisplayMode(1); // Speed View below
    QApplication::processEvents();
    // Held by value, so it can still be compared once the document has closed.
    const OVSplitViewState saved = Script(host).GetSplitViewState();
    ASSERT_EQ(saved.mOrientation, OVSplitView::kStacked);

    const std::string path = mFolder / "Split.ovx";
    ASSERT_TRUE(host.SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
    const std::string bytes = ParsedFile(path);
    // The stacked orientation is written to the file as "Horizontal"; a failure prints the whole
    // file.
    EXPECT_NE(bytes.find("SplitMode=\"Horizontal\""), std::string::npos) << bytes;
    // From here on host, window and split must not be used.
    host.Close();
    QApplication::processEvents();

    OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(path);
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(ShowActive(*Window(*reopened).GetNSWindow()));
    QApplication::processEvents();
    const OVSplitViewState layout = Script(*reopened).GetSplitViewState();
    EXPECT_EQ(layout.mOrientation, saved.mOrientation);
    EXPECT_EQ(layout.mFirstType, saved.mFirstType);
    EXPECT_EQ(layout.mFirstMode, saved.mFirstMode);
    EXPECT_EQ(layout.mSecondType, saved.mSecondType);
    EXPECT_EQ(layout.mSecondMode, saved.mSecondMode);
    EXPECT_EQ(layout.mActivePane, saved.mActivePane);
    EXPECT_EQ(layout.mDividerPosition, saved.mDividerPosition);
}

} // namespace
