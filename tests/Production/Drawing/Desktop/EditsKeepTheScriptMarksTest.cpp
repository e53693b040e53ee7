#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMSplitView.h"
#include "OMTextView.h"
#include "OVAutoSpellChecker.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVTextDisplay.h"
#include "PlatformDocumentTestSupport.h"
#include "ScriptDrawingSupport.h"
#include "WindowPictureSupport.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// An Underline chosen for an element, drawn in a real text view: under the
// whole of each of its lines, whatever line follows.
class EditsKeepTheScriptMarksUnderlineTest : public ScriptDrawingTest
{
protected:
    // The element of the type underlined, every other not.
    void UnderlineOnly(int type)
    {
        for (OVElement& element : mScript->GetElementList().GetElements()) {
            OVFontSpec& font = element.GetFontSpec();
            font.SetStyle(element.GetTypeCode() == type ? font.GetStyle() | kUnderlineStyle
                                                        : font.GetStyle() & ~kUnderlineStyle);
        }
        mScript->ApplyElementStyles(true);
    }

    // The right edge of the characters before the offset, in the view.
    int CharsRight(std::size_t offset) const
    {
        const OVGenericRect<int> last = CharRectInView(Text(), static_cast<int>(offset) - 1);
        return last.mX + last.mWidth;
    }

    // A row of the band inked from column from to column to without a
    // break; none when no row is.
    static std::optional<int> UnbrokenRow(const QImage& image, const OVGenericRect<int>& band,
                                          int from, int to)
    {
        for (int y = band.mY; y < band.mY + band.mHeight; ++y) {
            bool unbroken = true;
            for (int x = from; x <= to && unbroken; ++x)
                unbroken = image.valid(x, y) && IsInk(image.pixelColor(x, y));
            if (unbroken)
                return y;
        }
        return std::nullopt;
    }
};

// The underline once hung a row below its line, where the next line's
// drawing wiped it as far as that line reached: under a heading followed by
// a longer line none showed, followed by a shorter one only its end did.
TEST_F(EditsKeepTheScriptMarksUnderlineTest, AnUnderlinedElementIsUnderlinedUnderItsWholeLine)
{
    const struct
    {
        const char* mWhat;
        int mType;
        std::string mLine;
        int mNextType;
        std::string mNext;
    } cases[] = {
        {"a heading over a longer action", OVElement::kSceneHeadingType, "INT. KITCHEN - NIGHT",
         OVElement::kActionType, "Bob walks in and sits down at the table."},
        {"a heading over a shorter action", OVElement::kSceneHeadingType, "EXT. GARDEN - DAY",
         OVElement::kActionType, "He looks around."},
        {"an action over a heading", OVElement::kActionType, "They run.",
         OVElement::kSceneHeadingType, "EXT. STREET - CONTINUOUS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mWhat);
        Set({{c.mType, c.mLine}, {c.mNextType, c.mNext}});
        UnderlineOnly(c.mType);
        const QImage image = Render();
        const OVGenericRect<int> line = LineBand(0);
        const auto text = InkColumns(image, line, TextLeft(), CharsRight(c.mLine.size()));
        ASSERT_TRUE(text);
        // The text's own row band only: an underline drawn outside it is
        // what the next line's drawing takes away.
        const std::optional<int> row = UnbrokenRow(image, line, text->first, text->second);
        EXPECT_TRUE(row) << "no row of the line is inked from column " << text->first << " to "
                         << text->second;
        // The line below keeps its own look: no underline of its own.
        const OVGenericRect<int> next = LineBand(static_cast<std::int32_t>(c.mLine.size()) + 1);
        const auto below =
            InkColumns(image, next, TextLeft(), CharsRight(c.mLine.size() + 1 + c.mNext.size()));
        ASSERT_TRUE(below);
        EXPECT_FALSE(UnbrokenRow(image, next, below->first, below->second));
    }
}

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

    static QImage Shown(QWidget& view) { return ShownInWindow(view); }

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
