/*
 * Checks how range specs turn into actual offsets when asked against a text. A spec may hold fixed
 * offsets, ask the text for its selection, visible part or whole length, or wrap another spec and
 * widen or narrow what that one gives. Resolution happens at each request, so one spec can give
 * different ranges as the text's selection changes. Copying and cloning are tested as well,
 * because a wrapping spec has to carry its inner spec along.
 */
#include "OVRangeSpec.h"
#include "OVAssert.h"
#include "OVParagraphRangeSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpecStartOrEnd.h"
#include "OVStringText.h"
#include "OVTextPosition.h"
#include "OVWordRangeSpec.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Range = OVGenericRange<int>;

} // namespace

// The offsets come back just as given, without being fitted to the text. A default spec gives a
// start of 0x7FFFFFFF and an end of 0, so callers cannot assume that the start comes before the
// end. A single offset or a position gives an empty range there.
TEST(OVRangeSpecTest, PlainFormsResolveToTheirOffsets)
{
    const OVStringText text("0123456789");
    EXPECT_EQ(OVRangeSpec().GetRange(text), Range(0x7FFFFFFF, 0));
    EXPECT_EQ(OVRangeSpec(2, 5).GetRange(text), Range(2, 5));
    EXPECT_EQ(OVRangeSpec(Range(3, 4)).GetRange(text), Range(3, 4));
    EXPECT_EQ(OVRangeSpec(7).GetRange(text), Range(7, 7));
    const OVTextPosition fixed(6);
    EXPECT_EQ(OVRangeSpec(&fixed).GetRange(text), Range(6, 6));
}

TEST(OVRangeSpecTest, TextFormsAskTheText)
{
    OVStringText text("0123456789");
    text.SetSelectionRange({2, 4});
    text.SetVisibleRange({1, 8});
    EXPECT_EQ(text.GetRange(kSelectionRangeSpec), Range(2, 4));
    EXPECT_EQ(text.GetRange(kVisibleRangeSpec), Range(1, 8));
    EXPECT_EQ(text.GetRange(kDocumentRangeSpec), Range(0, 10));
    EXPECT_EQ(OVStringText().GetRange(kDocumentRangeSpec), Range(0, 0));
}

TEST(OVRangeSpecTest, ASpecOnAPositionFollowsTheSelection)
{
    OVStringText text("0123456789");
    // The 1 picks the end of the inner range and 0 would pick its start.
    const OVTextPosition selectionEnd(OVRangeSpecStartOrEnd(1, kSelectionRangeSpec));
    const OVRangeSpec spec(&selectionEnd);
    text.SetSelectionRange({3, 5});
    EXPECT_EQ(text.GetRange(spec), Range(5, 5));
    text.SetSelectionRange({8, 9});
    EXPECT_EQ(text.GetRange(spec), Range(9, 9));
    // A fixed position and the default start-or-end form.
    EXPECT_EQ(text.GetOffset(OVTextPosition(4)), 4);
    // By default the start of the selection is taken, which is 8 for the selection 8 to 9.
    EXPECT_EQ(text.GetRange(OVRangeSpecStartOrEnd()), Range(8, 8));
}

// The target begins with an inner spec of another form, which the copy has to replace. The source
// is destroyed at the end of the block, so a target that merely pointed into it would resolve
// through freed memory.
TEST(OVRangeSpecTest, ACopiedNestedSpecOwnsItsInnerSpec)
{
    OVStringText text("0123456789");
    text.SetSelectionRange({2, 6});
    OVRangeSpecStartOrEnd target(0, OVRangeSpec(0, 0));
    {
        auto source = std::make_unique<OVRangeSpecStartOrEnd>(1, kSelectionRangeSpec);
        source->CopyTo(target);
    }
    EXPECT_TRUE(target.IsAtEnd());
    EXPECT_EQ(text.GetRange(target), Range(6, 6));
}

// The typeid comparison catches a class that inherits Clone without overriding it and so loses its
// own form; the second check catches a clone with the right type but the wrong contents.
TEST(OVRangeSpecTest, ClonesResolveLikeTheirSources)
{
    OVStringText text("one two\rthree");
    text.SetSelectionRange({5, 5});
    const OVRangeSpec plain(1, 3);
    const OVRangeSpecStartOrEnd end(1, kDocumentRangeSpec);
    const OVParagraphRangeSpec paragraph(OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(9));
    const OVWordRangeSpec word(kSelectionRangeSpec, true);
    const OVRangeSpec* specs[] = {
        &plain, &kSelectionRangeSpec, &kVisibleRangeSpec, &kDocumentRangeSpec, &end, &paragraph,
        &word};
    for (const OVRangeSpec* spec : specs) {
        const std::unique_ptr<OVRangeSpec> clone = spec->Clone();
        EXPECT_EQ(typeid(*clone), typeid(*spec));
        EXPECT_EQ(text.GetRange(*clone), text.GetRange(*spec)) << typeid(*spec).name();
    }
}

// CopyTo needs a target of the same form as the source, and a mismatch fails a check.
TEST(OVRangeSpecTest, CopyingIntoAnotherFormIsRefused)
{
    OVRangeSpecStartOrEnd target;
    EXPECT_THROW(OVParagraphRangeSpec(0, OVRangeSpec(1)).CopyTo(target), OVAssert);
    OVRangeSpec plain;
    EXPECT_THROW(kDocumentRangeSpec.CopyTo(plain), OVAssert);
}

// A paragraph runs from just after the previous return through its own return. In "ab\rcd\ref"
// offset 4 lies in "cd", which gives 3 to 6, or 3 to 5 without the return. An offset after a final
// return is in an empty paragraph, hence 3 to 3 for "ab\r".
TEST(OVRangeSpecTest, ParagraphWithOrWithoutItsReturn)
{
    struct Case
    {
        const char* text;
        int offset;
        Range withReturn;
        Range withoutReturn;
    };
    const Case cases[] = {
        {"ab\rcd\ref", 4, {3, 6}, {3, 5}},
        // The last paragraph has no return to leave out.
        {"ab\rcd\ref", 7, {6, 8}, {6, 8}},
        {"ab\rcd\ref\r", 7, {6, 9}, {6, 8}},
        {"ab\r", 3, {3, 3}, {3, 3}},
        {"", 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const OVStringText text(c.text);
        EXPECT_EQ(text.GetRange(OVParagraphRangeSpec(0, OVRangeSpec(c.offset))), c.withReturn)
            << c.offset;
        EXPECT_EQ(text.GetRange(OVParagraphRangeSpec(1, OVRangeSpec(c.offset))), c.withoutReturn)
            << c.offset;
    }
}

// In "one two three" the word "two" covers 4 to 7. With keepCaret set, a caret at either edge, 4
// or 7, stays an empty range, while one at 5 still selects the word. Without it, a caret at 7
// takes the word before it. The range 4 to 6 is no caret, so it widens to the whole word
// regardless.
TEST(OVRangeSpecTest, WordKeepsTheCaretOnlyWhenNotInsideTheWord)
{
    struct Case
    {
        Range inner;
        bool keepCaret;
        Range expected;
    };
    const Case cases[] = {
        {{4, 4}, true, {4, 4}}, {{4, 4}, false, {4, 7}}, {{5, 5}, true, {4, 7}},
        {{7, 7}, true, {7, 7}}, {{7, 7}, false, {4, 7}}, {{4, 6}, true, {4, 7}},
    };
    const OVStringText text("one two three");
    for (const Case& c : cases)
        EXPECT_EQ(text.GetRange(OVWordRangeSpec(OVRangeSpec(c.inner), c.keepCaret)), c.expected)
            << c.inner.mStart << " " << c.keepCaret;
}
