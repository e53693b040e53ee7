#include "OVMultiPageText.h"

#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVRangeSpec.h"
#include "QuireTextTestSupport.h"
#include "StFakePrinting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OVMultiPageTextTypingTest : public QuireTextTest
{
protected:
    static void Type(OVQuireText& text, const std::string& keys)
    {
        for (const char c : keys) {
            OVKeyEvent event(OVKey(static_cast<unsigned char>(c), 0));
            text.KeyDown(event);
        }
    }

    StFakePrintFactory mPrinter;
};

// A new paged text lies on its paper at once.
TEST_F(OVMultiPageTextTypingTest, ANewTextLiesOnItsPaper)
{
    const OVPaperType a4{"A4", {8.26, 11.69}};
    OVMultiPageText text(nullptr, nullptr, &a4);
    EXPECT_EQ(text.GetWrapRect(), text.GetPageBounds());
    EXPECT_EQ(text.GetPageBounds().mWidth, 595);
    EXPECT_TRUE(text.IsPageView());
}

// A page smaller than its reserves has no room for a line. Typing into it
// ends all the same, with the line below the first page's top reserve, and
// a new paragraph takes the next page.
TEST_F(OVMultiPageTextTypingTest, TypingOnPagesTheReservesOverfill)
{
    OVMultiPageText text(nullptr, nullptr, nullptr);
    text.SetWrapRect(OVGenericRect<int>(0, 0, 100, 16));
    ASSERT_GT(text.GetTopReserve() + text.GetBottomReserve(), text.GetWrapRect().mHeight);

    Type(text, "hi there. next");
    EXPECT_EQ(Text(text), "hi there. next");
    const OVGenericRect<int> first = text.GetLineRect(false, false, OVTextPosition(0));
    EXPECT_EQ(first.mY, text.GetWrapRect().mY + text.GetTopReserve());
    EXPECT_EQ(text.GetLineRect(false, false, OVTextPosition(13)).mY, first.mY);

    text.ReplaceText("\rmore", OVRangeSpec(14, 14), false, false);
    EXPECT_EQ(Text(text), "hi there. next\rmore");
    EXPECT_EQ(text.GetLineRect(false, false, OVTextPosition(0)).mY, first.mY);
    EXPECT_EQ(text.GetPageOfOffset(OVTextPosition(15), true),
              text.GetPageOfOffset(OVTextPosition(0), true) + 1);
}

} // namespace
