#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OVDocumentRangeSpec.h"
#include "OVQuireText.h"
#include "OVUndoMgr.h"
#include "QuireImageSurface.h"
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

// Text typed into one view shows at once in another view of the text, with
// no click into it: both views were drawn before the typing, and a grab
// paints what each would show now.
TEST_F(TextPaneProbe, TextTypedInOneViewShowsInTheOther)
{
    TextViewWindow window(2);
    window.Show(mText);
    ASSERT_TRUE(window.ShowActive());
    GrabAfresh(window.View(0));
    GrabAfresh(window.View(1));

    TypeKeys(&window.View(0), QStringLiteral("Mmmm"));
    ASSERT_TRUE(window.View(0).hasFocus());
    const OVGenericRect<int> typed = CharRectInView(*mText, 1);
    EXPECT_GT(QuireImageSurface::DarkPixels(window.View(0).grab().toImage(), typed), 5);
    EXPECT_GT(QuireImageSurface::DarkPixels(window.View(1).grab().toImage(), typed), 5);
    // The other view's drawing leaves the typing where it was.
    TypeKeys(&window.View(0), QStringLiteral("x"));
    EXPECT_EQ(Text(*mText), "Mmmmx");
}

} // namespace
