#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OVDocumentRangeSpec.h"
#include "OVQuireText.h"
#include "OVUndoMgr.h"
#include "QuireTextTestSupport.h"
#include "TextViewTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class TextPaneProbe : public QuireTextTest
{
protected:
    OVUndoMgr mUndo;
    std::shared_ptr<OVQuireText> mText = std::make_shared<OVQuireText>(&mUndo, nullptr);
};

// Typed in one view of a text, the text holds the Mac OS Roman bytes; two
// views of the text keep their own selections and each shows its own.
TEST_F(TextPaneProbe, TypedTextIsMacRomanAndTwoViewsShowTheirOwnSelections)
{
    TextViewWindow window(2);
    window.Show(mText);
    ASSERT_TRUE(window.ShowActive());

    TypeKeys(&window.View(0), QString::fromUtf8("é–x"));
    EXPECT_EQ(Text(*mText), "\x8E\xD0\x78");

    window.Pane(0).SetSelection(OVRangeSpec(0, 1), true);
    window.Pane(1).SetSelection(OVRangeSpec(2, 3), true);

    const QImage first = GrabAfresh(window.View(0));
    const QImage second = GrabAfresh(window.View(1));
    const OVGenericRect<int> e = CharRectInView(*mText, 0);
    const OVGenericRect<int> x = CharRectInView(*mText, 2);
    EXPECT_GT(HighlightPixels(first, e), 10);
    EXPECT_EQ(HighlightPixels(first, x), 0);
    EXPECT_GT(HighlightPixels(second, x), 10);
    EXPECT_EQ(HighlightPixels(second, e), 0);
}

} // namespace
