/*
 * Checks what the text interface supplies by itself: finding a paragraph's range by index, empty
 * answers for layout questions, and the short form of GetCharRect, which forwards to the full one.
 */
#include "OVParagraphDesc.h"
#include "OVStringText.h"
#include "OVTextPosition.h"

#include <gtest/gtest.h>

namespace {

using Range = OVGenericRange<int>;

// Answers a character rectangle, to show which operation the base forwards to.
class CharRectText : public OVStringText
{
public:
    using OVStringText::GetCharRect;
    // Packs the arguments into the rectangle so that a test can read them back. The using
    // declaration is needed because this override would otherwise hide the one-argument form.
    OVGenericRect<int> GetCharRect(bool scrolled, bool scaled,
                                   const OVTextPosition& position) const override
    {
        return {GetOffset(position), scrolled ? 1 : 0, scaled ? 1 : 0, 1};
    }
};

} // namespace

TEST(OVTextInterfaceTest, ParagraphRangeByIndex)
{
    struct Case
    {
        const char* text;
        int index;
        Range expected;
    };
    // An index below zero or past the last paragraph gives {0x7FFFFFFF, 0}, whose start lies above
    // its end, so it cannot be mistaken for an empty paragraph.
    const Case cases[] = {
        {"ab\rcd\ref", 0, {0, 3}},           {"ab\rcd\ref", 1, {3, 6}},
        {"ab\rcd\ref", 2, {6, 8}},           {"ab\rcd\ref", 3, {0x7FFFFFFF, 0}},
        {"ab\rcd\ref", -1, {0x7FFFFFFF, 0}}, {"one", 0, {0, 3}},
        {"one", 1, {0x7FFFFFFF, 0}},
    };
    for (const Case& c : cases) {
        OVStringText text(c.text);
        EXPECT_EQ(text.GetParagraphRangeByIndex(c.index), c.expected) << c.index;
    }
}

TEST(OVTextInterfaceTest, BaseOperationsAnswerNothing)
{
    OVStringText text("abc");
    OVTextInterface& base = text;
    // The qualified names bypass virtual dispatch, so the base versions run even where
    // OVStringText overrides them.
    EXPECT_EQ(base.OVTextInterface::GetViewBounds(), OVGenericRect<int>());
    EXPECT_EQ(base.OVTextInterface::GetLineRect(true, true, OVTextPosition(1)),
              OVGenericRect<int>());
    EXPECT_EQ(base.OVTextInterface::GetCharRect(OVTextPosition(1)), OVGenericRect<int>());
    EXPECT_EQ(base.OVTextInterface::MeasureLayoutExtent(), 0);
    const OVParagraphDesc desc = base.OVTextInterface::GetParagraphDesc(OVRangeSpec(0, 3));
    EXPECT_FALSE(desc.IsStyleSheetIDValid());
}

TEST(OVTextInterfaceTest, CharRectIsTheScrolledAndScaledOne)
{
    const CharRectText text;
    EXPECT_EQ(text.GetCharRect(OVTextPosition(5)), OVGenericRect<int>(5, 1, 1, 1));
}
