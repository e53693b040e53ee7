#include "QuireChildren.h"
#include "QuireDocuments.h"
#include "QuireEngineTestSupport.h"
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
    EXPECT_EQ(quire_child_slot(Second(2)), 6);
    EXPECT_EQ(quire_child_slot(First(6)), 2) << "only the low two bits count";
}

TEST_F(QuireChildrenTest, ANewChildIsSetUpLikeItsParentAndInstalled)
{
    const quire_rect page{10, 20, 500, 400};
    quire_set_page_and_vis_rects(mParent, &page, nullptr);
    {
        StLockedDocument d(mParent);
        d->attributes |= 0x20;
    }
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
    quire_dispose_child_document(child);
}

TEST_F(QuireChildrenTest, AGroupWithoutChildrenHasNoValue)
{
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
    EXPECT_EQ(quire_find_child(mParent, First(2), false), nullptr);
    EXPECT_EQ(quire_find_child(mParent, First(2), true), first);
    EXPECT_EQ(quire_find_child(mParent, Second(3), true), second);
    // A child without children of its own finds its parent's.
    EXPECT_EQ(quire_find_child(first, Second(1), true), second);
    EXPECT_EQ(quire_find_child(first, Second(1), false), nullptr);
}

TEST_F(QuireChildrenTest, PageAndVisRectsBecomeSingleRects)
{
    const std::int32_t before = quire_get_change_counter(mParent);
    {
        StLockedDocument d(mParent);
        d->device.change_flags = 0;
        d->attributes &= ~0x80000000u;
    }
    const quire_rect vis{0, 0, 100, 100};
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
    EXPECT_EQ(quire_get_change_counter(mParent), before + 2);
}

} // namespace
