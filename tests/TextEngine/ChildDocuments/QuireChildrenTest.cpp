/*
 * Checks how child documents are numbered, created, looked up and given room on a page. A kind is
 * a group constant plus a small number and maps to one slot of the parent, the second group's
 * slots following the four of the first. The tests install children in mParent and then look at
 * its slots, at the value kept for each group and at the page rectangle left over. Children belong
 * to their parent, so the fixture disposes of the parent alone and compares block counts.
 */
#include "QuireChildren.h"
#include "QuireDocuments.h"
#include "QuireEngineTestSupport.h"
#include "QuireFixed.h"
#include "QuireShape.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t First(int n)
{
    return kQuireFirstChildGroup + static_cast<std::uint32_t>(n);
}
constexpr std::uint32_t Second(int n)
{
    return kQuireSecondChildGroup + static_cast<std::uint32_t>(n);
}

class QuireChildrenTest : public QuireEngineFixture
{
protected:
    void SetUp() override
    {
        mBaseline = LiveBlocks();
        mParent = quire_new_default_document(&mGlobals);
    }
    void TearDown() override
    {
        quire_dispose_document(mParent);
        EXPECT_EQ(LiveBlocks(), mBaseline) << "children go with their parent";
    }

    int mBaseline = 0;
    quire_document_ref mParent = nullptr;
};

TEST_F(QuireChildrenTest, KindsNameAGroupAndASlot)
{
    EXPECT_EQ(quire_child_slot(First(0)), 0);
    EXPECT_EQ(quire_child_slot(First(3)), 3);
    EXPECT_EQ(quire_child_slot(Second(0)), 4);
    // The second group starts at slot 4, so its number 2 lands in 4 + 2 = 6.
    EXPECT_EQ(quire_child_slot(Second(2)), 6);
    // 6 is 110 in binary; its low two bits give 2, so a number that is too large wraps within its
    // own group instead of reaching the other one.
    EXPECT_EQ(quire_child_slot(First(6)), 2) << "only the low two bits count";
}

TEST_F(QuireChildrenTest, ANewChildIsSetUpLikeItsParentAndInstalled)
{
    // The order is top, left, bottom, right, so the right edge checked below is 400.
    const quire_rect page{10, 20, 500, 400};
    quire_set_page_and_vis_rects(mParent, &page, nullptr);
    {
        StLockedDocument d(mParent);
        // Set beforehand so that the check further down can show that installing a child clears
        // it.
        d->attributes |= 0x20;
    }
    // Null means that the slot was free and the new child went in; an occupied slot returns its
    // occupant instead. The new child therefore has to be fetched with quire_find_child.
    EXPECT_EQ(quire_new_child_document(mParent, Second(1)), nullptr);
    quire_document_ref child = quire_find_child(mParent, Second(1), false);
    ASSERT_NE(child, nullptr);
    {
        StLockedDocument c(child);
        EXPECT_EQ(static_cast<std::uint32_t>(c->child_id), Second(1));
        EXPECT_EQ(c->root, mParent);
        quire_rect bounds{};
        quire_get_shape_bounds(c->vis_area, &bounds);
        EXPECT_EQ(bounds.top, 10);
        // The child takes its top from the parent's page, here 10, but its height from the
        // constant.
        EXPECT_EQ(bounds.bottom, 10 + kQuireChildVisHeight);
        quire_get_shape_bounds(c->page_area, &bounds);
        EXPECT_EQ(bounds.right, 400);
    }
    {
        StLockedDocument d(mParent);
        EXPECT_EQ(d->attributes & 0x20, 0u);
        EXPECT_EQ(d->children[5], child);
    }
    // A second child in the same slot hands back the first.
    EXPECT_EQ(quire_new_child_document(mParent, Second(1)), child);
    // The child goes while its parent is still alive; TearDown then disposes of the parent and
    // checks that the blocks balance.
    quire_dispose_child_document(child);
}

TEST_F(QuireChildrenTest, AGroupWithoutChildrenHasNoValue)
{
    // The value is stored although the group is still empty. It reads as -1 until some child of
    // the group exists, then as 77 through any number of that group, as First(0) shows when only
    // slot 3 is filled.
    quire_set_child_value(mParent, First(2), 77);
    EXPECT_EQ(quire_get_child_value(mParent, First(0)), -1);
    quire_new_child_document(mParent, First(3));
    EXPECT_EQ(quire_get_child_value(mParent, First(0)), 77);
    EXPECT_EQ(quire_get_child_value(mParent, Second(0)), -1);
    quire_set_child_value(mParent, Second(1), 5);
    EXPECT_EQ(quire_get_child_value(mParent, Second(1)), -1);
}

TEST_F(QuireChildrenTest, FindingFallsBackToSlotZeroAndToTheParent)
{
    quire_new_child_document(mParent, First(0));
    quire_new_child_document(mParent, Second(0));
    quire_document_ref first = quire_find_child(mParent, First(0), false);
    quire_document_ref second = quire_find_child(mParent, Second(0), false);
    // False asks for the exact slot; true also allows slot 0 of the same group and then the
    // parent's children.
    EXPECT_EQ(quire_find_child(mParent, First(2), false), nullptr);
    EXPECT_EQ(quire_find_child(mParent, First(2), true), first);
    EXPECT_EQ(quire_find_child(mParent, Second(3), true), second);
    // A child without children of its own finds its parent's.
    EXPECT_EQ(quire_find_child(first, Second(1), true), second);
    EXPECT_EQ(quire_find_child(first, Second(1), false), nullptr);
}

TEST_F(QuireChildrenTest, APageMakesRoomForTheChildrenChosenForIt)
{
    const quire_rect page{100, 50, 900, 650};
    auto adjusted = [&](std::int32_t index) {
        // Each call works on a copy, so adjustments never add up from one case to the next.
        quire_rect rect = page;
        quire_adjust_page_for_children(mParent, index, &rect);
        return rect;
    };
    EXPECT_EQ(adjusted(0), page) << "no children: nothing moves";

    quire_new_child_document(mParent, First(0));
    // Only slot 1 is filled in this group. Since the fallback goes to slot 0 alone, a page that
    // takes child 0 gets nothing from the second group.
    quire_new_child_document(mParent, Second(1));
    quire_set_child_value(mParent, First(0), 30);
    quire_set_child_value(mParent, Second(0), 40);
    {
        StLockedDocument d(mParent);
        d->doc_info.f28 = 12 * kQuireFixedOne + 0x8000; // 12.5 rounds to 13
        d->doc_info.f29 = 7 * kQuireFixedOne;
    }
    struct Case
    {
        std::uint32_t attributes;
        std::int32_t index;
        quire_rect rect;
        const char* why;
    };
    // The first group's value moves the top, 100 + 30 = 130, and the second's moves the bottom,
    // 900 - 40 = 860. The side moves by f28 on a page taking child 0, 50 + 13 = 63, and by f29 on
    // one taking child 1, 50 + 7 = 57. Mirrored odd pages move the right side instead, 650 - 7 =
    // 643.
    const Case cases[] = {
        {0, 0, {130, 63, 900, 650}, "child 0 of each group: the second group has none"},
        {0, 3, {130, 63, 900, 650}, "without parity every page is alike"},
        {kQuireChildrenByParity, 2, {130, 63, 900, 650}, "an even page takes child 0"},
        {kQuireChildrenByParity,
         1,
         {130, 57, 860, 650},
         "an odd page takes child 1; the first group falls back to its slot 0"},
        {kQuireChildrenByParity | kQuireChildrenMirrorSides,
         1,
         {130, 50, 860, 643},
         "an odd page moves its right side"},
        {kQuireChildrenMirrorSides, 2, {130, 63, 900, 650}, "an even page moves its left side"},
        {kQuireChildrenSkipFirstPage, 0, page, "the first page is left alone"},
        {kQuireChildrenSkipFirstPage, 1, {130, 63, 900, 650}, "the second is not, alone"},
        {kQuireChildrenSkipFirstPage | kQuireChildrenSkipSecondPage, 1, page,
         "the second page too"},
        {kQuireChildrenSkipSecondPage,
         0,
         {130, 63, 900, 650},
         "the second bit means nothing without the first"},
    };
    for (const Case& c : cases) {
        // This replaces the bits of the case before. The last case relies on it, as the one before
        // it had the first-page bit set.
        quire_set_extended_attributes(mParent, c.attributes);
        EXPECT_EQ(adjusted(c.index), c.rect) << c.why;
    }
}

TEST_F(QuireChildrenTest, PageAndVisRectsBecomeSingleRects)
{
    const std::int32_t before = quire_get_change_counter(mParent);
    {
        StLockedDocument d(mParent);
        // Both the flags and the top attribute bit are cleared, so whatever is found afterwards
        // was set by the call under test.
        d->device.change_flags = 0;
        d->attributes &= ~0x80000000u;
    }
    const quire_rect vis{0, 0, 100, 100};
    // A null page rectangle leaves the page area alone, which is why only the vis area bit is
    // expected.
    quire_set_page_and_vis_rects(mParent, nullptr, &vis);
    {
        StLockedDocument d(mParent);
        EXPECT_EQ(d->device.change_flags, kQuireVisAreaChanged);
        EXPECT_TRUE(d->attributes & 0x80000000u);
        EXPECT_EQ(quire_count_shape_rects(d->vis_area), 1);
        d->device.change_flags = 0;
    }
    quire_set_page_and_vis_rects(mParent, nullptr, &vis);
    {
        StLockedDocument d(mParent);
        EXPECT_EQ(d->device.change_flags, 0) << "unchanged areas set no bits";
    }
    // The counter moves on every one of the two calls, even the second, which changed no area.
    EXPECT_EQ(quire_get_change_counter(mParent), before + 2);
}

} // namespace
