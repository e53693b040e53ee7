#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMSplitView.h"
#include "OMTextView.h"
#include "OVAutoSpellChecker.h"
#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVTextDisplay.h"
#include "PlatformDocumentTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace {

// A script window split in two panes over one text. A spelling mark taken
// off a word, as the live checker takes it off after an undo, is drawn
// away in the pane the text draws through; the other pane showed it on.
class EditsKeepTheScriptMarksSplitTest : public DocumentWindowTest
{
protected:
    static OMQuireTextView& ViewOf(OMView* pane)
    {
        return *dynamic_cast<OMTextView&>(*pane).GetTextController()->GetQuireTextView();
    }
    static OMQuireTextPP& PaneOf(OMView* pane)
    {
        return *dynamic_cast<OMQuireTextPP*>(pane->GetDisplayPane());
    }

    // What the window shows of the view now, from the window's own picture:
    // a grab of the view alone would draw it from the text again.
    static QImage Shown(QWidget& view)
    {
        const QPoint corner = view.mapTo(view.window(), QPoint(0, 0));
        return view.window()
            ->windowHandle()
            ->screen()
            ->grabWindow(view.window()->winId(), corner.x(), corner.y(), view.width(),
                         view.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    static int RedPixels(const QImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 150 && c.green() < 110 && c.blue() < 110;
            }
        return count;
    }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Each pane's live checker works through what it has, as its timer
    // would.
    static void RunCheckers(std::initializer_list<OMView*> panes)
    {
        for (OMView* pane : panes) {
            const std::shared_ptr<OVAutoSpellChecker>& checker = PaneOf(pane).GetAutoSpellChecker();
            ASSERT_NE(checker, nullptr);
            for (int i = 0; i < 4; ++i)
                checker->Process(checker->GetChunkSize());
        }
    }
};

TEST_F(EditsKeepTheScriptMarksSplitTest, AMarkTakenOffAfterAnUndoLeavesTheOtherPaneToo)
{
    OMNSDocument& host = NewScript(true);
    OMSPDocument& document = Script(host);
    OVSPText& text = *document.GetQuireDocument()->GetSPText();
    SetParagraphs(*document.GetQuireDocument()->GetScript(),
                  {{OVElement::kSceneHeadingType, "INT. KITCHEN - NIGHT"},
                   {OVElement::kActionType, "Bob walks in and sits down."}});
    OMSPWindow& window = Window(host);
    ASSERT_TRUE(ShowActive(*window.GetNSWindow()));
    window.GetSplitView()->SetSplitOrientation(OVSplitView::kSideBySide);
    OMView* first = window.GetPane(1);
    OMView* second = window.GetPane(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Settle();
    RunCheckers({first, second});

    // "Bob" marked as the checker marks a word it does not know, and both
    // panes drawn with the mark.
    const std::string all = text.GetText(OVDocumentRangeSpec(), false, false);
    const int bob = static_cast<int>(all.find("Bob"));
    ASSERT_GE(bob, 0);
    text.ApplyFontDesc(OVFontDesc::MakeAdornmentStyle(-1), OVRangeSpec(bob, bob + 3), 0);
    ViewOf(first).repaint();
    ViewOf(second).repaint();
    Settle();
    ASSERT_GT(RedPixels(Shown(ViewOf(second))), 0) << "the mark shows in the other pane";

    // In the first pane a letter typed after "Bob" with real keys, then
    // undone with its key: the other pane draws the undo at once, the mark
    // still on the word; the checkers then find "Bob" a word like any other.
    OMQuireTextView& editing = ViewOf(first);
    editing.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&editing] { return editing.hasFocus(); }));
    dynamic_cast<OVTextDisplay&>(PaneOf(first)).SetSelection(OVRangeSpec(bob + 3), false);
    QTest::keyClick(&editing, Qt::Key_X);
    ASSERT_EQ(text.GetText(OVRangeSpec(bob, bob + 4), false, false), "Bobx");
    QTest::keyClick(&editing, Qt::Key_F1);
    ASSERT_EQ(text.GetText(OVRangeSpec(bob, bob + 4), false, false), "Bob ");
    Settle();
    RunCheckers({first, second});
    ASSERT_EQ(text.GetFontDesc(OVRangeSpec(bob, bob + 3)).GetAdornmentStyle(), 0);
    Settle();

    EXPECT_EQ(RedPixels(Shown(ViewOf(first))), 0);
    EXPECT_EQ(RedPixels(Shown(ViewOf(second))), 0) << "the other pane keeps the mark";
}

} // namespace
