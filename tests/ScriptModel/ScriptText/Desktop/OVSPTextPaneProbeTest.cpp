#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OVElement.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVUndoMgr.h"
#include "ScriptTestSupport.h"
#include "TextViewTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

class TextPaneProbe : public ScriptTest
{
protected:
    TextPaneProbe() : mScript(&mUndo) { AddStandardElements(mScript); }

    OVUndoMgr mUndo;
    OVScript mScript;
};

// Typed in one view of a new script's text, the text holds the Mac OS Roman
// bytes; two views of the text keep their own selections and each shows its
// own.
TEST_F(TextPaneProbe, TypedTextIsMacRomanAndTwoViewsShowTheirOwnSelections)
{
    SetParagraphs(mScript, {{OVElement::kActionType, ""}});
    OVSPText& text = *mScript.GetText();
    text.SetSelectionRange(OVRangeSpec(0), false);
    TextViewWindow window(2);
    window.Show(mScript.GetTextShared());
    ASSERT_TRUE(window.ShowActive());

    TypeKeys(&window.View(0), QString::fromUtf8("é–x"));
    EXPECT_EQ(Text(text), "\x8E\xD0\x78\r");

    window.Pane(0).SetSelection(OVRangeSpec(0, 1), true);
    window.Pane(1).SetSelection(OVRangeSpec(2, 3), true);

    const QImage first = GrabAfresh(window.View(0));
    const QImage second = GrabAfresh(window.View(1));
    const OVGenericRect<int> e = CharRectInView(text, 0);
    const OVGenericRect<int> x = CharRectInView(text, 2);
    EXPECT_GT(HighlightPixels(first, e), 10);
    EXPECT_EQ(HighlightPixels(first, x), 0);
    EXPECT_GT(HighlightPixels(second, x), 10);
    EXPECT_EQ(HighlightPixels(second, e), 0);
}

} // namespace
