/*
 * Checks how range specs, which describe a place in a text, turn into actual offsets. A spec holds
 * no result: the text works it out when asked, from its current selection, anchor, pages or
 * columns, so one spec can give different ranges over time. Nested specs first resolve an inner
 * spec and then widen it or take one end. The later tests cover Clone, CreateNew and CopyTo, which
 * must keep, reset or transfer a spec's settings without losing its type.
 */
#include "OVRangeSpec.h"
#include "OVAnchoredRangeSpec.h"
#include "OVAssert.h"
#include "OVCharacterRangeSpec.h"
#include "OVLineRangeSpec.h"
#include "OVPageRangeSpec.h"
#include "OVParagraphRangeSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpecStartOrEnd.h"
#include "OVRectangleRangeSpec.h"
#include "OVSentenceRangeSpec.h"
#include "OVSmartExtendRangeSpec.h"
#include "OVStringText.h"
#include "OVTextPosition.h"
#include "OVWordRangeSpec.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

using Range = OVGenericRange<int>;

} // namespace

TEST(OVRangeSpecTest, PlainFormsResolveToTheirOffsets)
{
    const OVStringText text("0123456789");
    // Without a range the start is the largest int and the end 0. This reversed pair comes back as
    // it is and is not fitted to the ten characters.
    EXPECT_EQ(OVRangeSpec().GetRange(text), Range(0x7FFFFFFF, 0));
    EXPECT_EQ(OVRangeSpec(2, 5).GetRange(text), Range(2, 5));
    EXPECT_EQ(OVRangeSpec(Range(3, 4)).GetRange(text), Range(3, 4));
    // A single offset means an empty range there, as for a caret.
    EXPECT_EQ(OVRangeSpec(7).GetRange(text), Range(7, 7));
    const OVTextPosition fixed(6);
    EXPECT_EQ(OVRangeSpec(&fixed).GetRange(text), Range(6, 6));
}

TEST(OVRangeSpecTest, TextFormsAskTheText)
{
    OVStringText text("0123456789");
    text.SetSelectionRange({2, 4});
    text.SetVisibleRange({1, 8});
    text.SetPageLength(4);
    EXPECT_EQ(text.GetRange(kSelectionRangeSpec), Range(2, 4));
    EXPECT_EQ(text.GetRange(kVisibleRangeSpec), Range(1, 8));
    EXPECT_EQ(text.GetRange(kDocumentRangeSpec), Range(0, 10));
    EXPECT_EQ(OVStringText().GetRange(kDocumentRangeSpec), Range(0, 0));
    // Pages count from 0. With 4 characters each, page 1 is {4, 8}, and page 2 is cut off at the
    // text's end: {8, 10} instead of {8, 12}.
    EXPECT_EQ(text.GetRange(OVPageRangeSpec(1)), Range(4, 8));
    EXPECT_EQ(text.GetRange(OVPageRangeSpec(2)), Range(8, 10));
}

TEST(OVRangeSpecTest, ANegativePageIsTheFirstPage)
{
    OVStringText text("0123456789");
    text.SetPageLength(4);
    const OVPageRangeSpec spec(-3);
    // The number is corrected in the spec itself, not only when it is resolved.
    EXPECT_EQ(spec.GetPage(), 0);
    EXPECT_EQ(text.GetRange(spec), Range(0, 4));
}

TEST(OVRangeSpecTest, AnchoredFormTakesTheMovingOrTheFixedEnd)
{
    // The anchor is the end that stays put while the selection is extended. For {10, 20} with
    // anchor 20 the active end is therefore 10.
    struct Case
    {
        int anchor;
        Range activeEnd;
        Range anchoredEnd;
    };
    const Case cases[] = {
        // Made forwards: the end moves.
        {10, {20, 20}, {10, 10}},
        // Made backwards: the start moves.
        {20, {10, 10}, {20, 20}},
        // A text that keeps no anchor counts as forwards.
        {-1, {20, 20}, {10, 10}},
    };
    for (const Case& c : cases) {
        OVStringText text(std::string(30, 'x'));
        text.SetSelectionRange({10, 20});
        text.SetSelectionAnchor(c.anchor);
        EXPECT_EQ(text.GetRange(OVAnchoredRangeSpec(true)), c.activeEnd) << c.anchor;
        EXPECT_EQ(text.GetRange(OVAnchoredRangeSpec(false)), c.anchoredEnd) << c.anchor;
        // The predefined positions must agree with the specs; both expected ranges are empty, so
        // the start is enough to compare.
        EXPECT_EQ(text.GetOffset(kActiveEndPosition), c.activeEnd.mStart) << c.anchor;
        EXPECT_EQ(text.GetOffset(kAnchorPosition), c.anchoredEnd.mStart) << c.anchor;
    }
    // Made without an argument, the spec takes the moving end.
    EXPECT_TRUE(OVAnchoredRangeSpec().IsActiveEnd());
}

TEST(OVRangeSpecTest, RectangleTakesTheOffsetsUnderItsCorners)
{
    // The far corner is x + width, y + height. {2, 0, 5, 1} runs from (2, 0), offset 2, to (7, 1),
    // offset 17. With negative sizes {5, 2, -3, -1} runs from 25 back to (2, 1), offset 12, so
    // callers must cope with a start behind the end.
    struct Case
    {
        OVGenericRect<int> rect;
        Range expected;
    };
    // Ten columns: the point (x, y) is the offset x + 10 * y.
    const Case cases[] = {
        {{3, 1, 0, 0}, {13, 13}},
        {{2, 0, 5, 1}, {2, 17}},
        // Only a rectangle without width and height is a point.
        {{3, 0, 0, 2}, {3, 23}},
        // The far corner before the near one: not reordered.
        {{5, 2, -3, -1}, {25, 12}},
    };
    OVStringText text(std::string(40, 'x'));
    text.SetColumns(10);
    for (const Case& c : cases)
        EXPECT_EQ(text.GetRange(OVRectangleRangeSpec(c.rect)), c.expected) << c.rect.mX;
}

TEST(OVRangeSpecTest, ASpecOnAPositionFollowsTheSelection)
{
    OVStringText text("0123456789");
    // Made before any selection is set: the position is looked up at each GetRange, so this same
    // spec gives 5 first and 9 later.
    const OVRangeSpec spec(&kSelectionEndPosition);
    text.SetSelectionRange({3, 5});
    EXPECT_EQ(text.GetRange(spec), Range(5, 5));
    text.SetSelectionRange({8, 9});
    EXPECT_EQ(text.GetRange(spec), Range(9, 9));
    EXPECT_EQ(text.GetOffset(kSelectionStartPosition), 8);
    // A fixed position and the default start-or-end form.
    EXPECT_EQ(text.GetOffset(OVTextPosition(4)), 4);
    // With no arguments it takes the start of the selection, here 8 of {8, 9}.
    EXPECT_EQ(text.GetRange(OVRangeSpecStartOrEnd()), Range(8, 8));
}

TEST(OVRangeSpecTest, PredefinedSpecsFollowTheSelection)
{
    // Paragraphs {0, 15} and {15, 19}; the last one has no return.
    OVStringText text("One. Two three\rfour");
    // atTwo is the answer with the caret at 6, inside "Two"; atFour the one with {15, 17}
    // selected, inside "four". The return sits at 14, so the first paragraph is {0, 15} with it
    // and {0, 14} without, and its sentence stops at 14 too. The last paragraph has no return, so
    // both forms end at 19.
    struct Case
    {
        // A pointer keeps the real type of the spec; storing it by value would slice it to the
        // base.
        const OVRangeSpec* spec;
        Range atTwo;
        Range atFour;
    };
    const Case cases[] = {
        {&kParagraphRangeSpec, {0, 15}, {15, 19}},    {&kParagraphTextRangeSpec, {0, 14}, {15, 19}},
        {&kSentenceRangeSpec, {5, 14}, {15, 19}},     {&kParagraphStartSpec, {0, 0}, {15, 15}},
        {&kParagraphEndSpec, {15, 15}, {19, 19}},     {&kParagraphTextStartSpec, {0, 0}, {15, 15}},
        {&kParagraphTextEndSpec, {14, 14}, {19, 19}}, {&kDocumentStartSpec, {0, 0}, {0, 0}},
        {&kDocumentEndSpec, {19, 19}, {19, 19}},
    };
    for (const Case& c : cases) {
        text.SetSelectionRange({6, 6});
        EXPECT_EQ(text.GetRange(*c.spec), c.atTwo) << typeid(*c.spec).name();
        text.SetSelectionRange({15, 17});
        EXPECT_EQ(text.GetRange(*c.spec), c.atFour) << typeid(*c.spec).name();
    }
}

TEST(OVRangeSpecTest, ACopiedNestedSpecOwnsItsInnerSpec)
{
    OVStringText text("0123456789");
    text.SetSelectionRange({2, 6});
    // Starts at the other end and with another inner spec, so both have to be replaced by the
    // copy.
    OVRangeSpecStartOrEnd target(0, OVRangeSpec(0, 0));
    {
        // The source dies with this block. Had the target merely borrowed the inner spec,
        // resolving it below would read freed memory. The 1 stands for the end, hence 6 of {2, 6}.
        auto source = std::make_unique<OVRangeSpecStartOrEnd>(1, kSelectionRangeSpec);
        source->CopyTo(target);
    }
    EXPECT_TRUE(target.IsAtEnd());
    EXPECT_EQ(text.GetRange(target), Range(6, 6));
}

TEST(OVRangeSpecTest, ClonesResolveLikeTheirSources)
{
    OVStringText text("one two. three\rfour five");
    // Selects "three". The anchor at 14 makes it a selection made backwards.
    text.SetSelectionRange({9, 14});
    text.SetSelectionAnchor(14);
    text.SetPageLength(6);
    text.SetColumns(5);
    const OVRangeSpec plain(1, 3);
    const OVPageRangeSpec page(2);
    const OVAnchoredRangeSpec anchored(false);
    const OVRectangleRangeSpec rectangle({1, 1, 2, 2});
    const OVRangeSpecStartOrEnd end(1, kDocumentRangeSpec);
    const OVParagraphRangeSpec paragraph(OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(9));
    const OVWordRangeSpec word(kSelectionRangeSpec, true);
    const OVLineRangeSpec line(OVRangeSpec(17));
    const OVSentenceRangeSpec sentence(OVRangeSpec(10));
    const OVCharacterRangeSpec character(OVRangeSpec(4));
    // {0, 14} stops just before the return at 14; the resolved range reaches 15 and takes it in.
    const OVSmartExtendRangeSpec smart(OVRangeSpec(0, 14), true);
    const OVRangeSpec* specs[] = {&plain,
                                  &kSelectionRangeSpec,
                                  &kVisibleRangeSpec,
                                  &kDocumentRangeSpec,
                                  &page,
                                  &anchored,
                                  &rectangle,
                                  &end,
                                  &paragraph,
                                  &word,
                                  &line,
                                  &sentence,
                                  &character,
                                  &smart};
    for (const OVRangeSpec* spec : specs) {
        const std::unique_ptr<OVRangeSpec> clone = spec->Clone();
        // typeid looks at the object behind the reference, so a clone cut down to the base class
        // would fail here even if its range happened to match.
        EXPECT_EQ(typeid(*clone), typeid(*spec));
        EXPECT_EQ(text.GetRange(*clone), text.GetRange(*spec)) << typeid(*spec).name();
    }
    // The settings travel with the clone.
    EXPECT_EQ(text.GetRange(smart), Range(0, 15));
    // The anchor is the end of {9, 14}. The moving end would be 9, so a lost setting would show.
    EXPECT_EQ(text.GetRange(anchored), Range(14, 14));
}

TEST(OVRangeSpecTest, NewObjectsHaveTheDefaultSettings)
{
    OVStringText text("one two\rthree");
    // Selected backwards in a text of 13 characters, so the moving end is 0 and the anchor 7. That
    // tells a default anchored spec, {0, 0}, from one that kept its false setting, {7, 7}.
    text.SetSelectionRange({0, 7});
    text.SetSelectionAnchor(7);
    struct Case
    {
        std::unique_ptr<OVRangeSpec> spec;
        Range expected;
    };
    // Each source has settings that differ from the defaults, and the new object must ignore them.
    // The page spec for page 3 yields page 0, here the whole text. The start-or-end, character and
    // smart forms go back to the selection. The paragraph form has no inner range and ends up at
    // the last paragraph, {8, 13}.
    const Case cases[] = {
        {OVAnchoredRangeSpec(false).CreateNew(), {0, 0}},
        {OVRectangleRangeSpec({3, 0, 2, 0}).CreateNew(), {0, 0}},
        {OVPageRangeSpec(3).CreateNew(), {0, 13}},
        {OVRangeSpecStartOrEnd(1, kDocumentRangeSpec).CreateNew(), {0, 0}},
        {OVCharacterRangeSpec(OVRangeSpec(9)).CreateNew(), {0, 1}},
        {OVSmartExtendRangeSpec(OVRangeSpec(0, 3), true).CreateNew(), {0, 7}},
        // The inner range comes with CopyTo: unset until then.
        {OVParagraphRangeSpec(1, kSelectionRangeSpec).CreateNew(), {8, 13}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text.GetRange(*c.spec), c.expected) << typeid(*c.spec).name();
    // The line form is checked by its missing inner spec instead of by a range. The cast to a
    // reference throws if the new object is not a nested spec, and the temporary lives until the
    // comparison is done.
    EXPECT_EQ(
        dynamic_cast<const OVNestedRangeSpec&>(*OVLineRangeSpec(kSelectionRangeSpec).CreateNew())
            .GetInner(),
        nullptr);
}

TEST(OVRangeSpecTest, CopyingIntoAnotherFormIsRefused)
{
    OVRangeSpecStartOrEnd target;
    // Both forms wrap an inner spec, but that is not enough: the target must be of the source's
    // own form.
    EXPECT_THROW(OVParagraphRangeSpec(0, OVRangeSpec(1)).CopyTo(target), OVAssert);
    OVRangeSpec plain;
    // Not even the plain base form is accepted as a target, since it could not hold what makes
    // this a document spec.
    EXPECT_THROW(kDocumentRangeSpec.CopyTo(plain), OVAssert);
    OVPageRangeSpec page;
    EXPECT_THROW(OVAnchoredRangeSpec().CopyTo(page), OVAssert);
}
