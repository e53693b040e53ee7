/*
 * Sets apart two ways to compare dialog types: equality goes by the kind number, while IsSameAs
 * asks whether both share one implementation object, as copies do.
 */
#include "OVDialogType.h"
#include "OVAssert.h"

#include <gtest/gtest.h>

TEST(OVDialogType, CopiesShareTheKindAndTypesCompareByKind)
{
    const OVDialogType note(new OVDialogTypeImp(1));
    const OVDialogType copy = note;
    EXPECT_EQ(copy.GetKind(), 1);
    EXPECT_EQ(note, OVDialogType(new OVDialogTypeImp(1)));
    EXPECT_NE(note, OVDialogType(new OVDialogTypeImp(2)));
}

TEST(OVDialogType, RefusesNoImplementation)
{
    EXPECT_THROW(OVDialogType(nullptr), OVAssert);
}

TEST(OVDialogType, EmptyTypeHasNoKind)
{
    const OVDialogType none;
    EXPECT_EQ(none.GetKind(), OVDialogType::kNoKind);
    EXPECT_EQ(none, OVDialogType());
    // Kind 0 is a real kind and differs from having none.
    EXPECT_NE(none, OVDialogType(new OVDialogTypeImp(0)));
    // Two empty types count as the same, though neither has an implementation to share.
    EXPECT_TRUE(none.IsSameAs(OVDialogType()));
}

TEST(OVDialogType, SamenessFollowsTheImplementationNotTheKind)
{
    const OVDialogType stop(new OVDialogTypeImp(2));
    const OVDialogType copy = stop;
    const OVDialogType lookalike(new OVDialogTypeImp(2));
    EXPECT_TRUE(stop.IsSameAs(copy));
    EXPECT_FALSE(stop.IsSameAs(lookalike));
    EXPECT_EQ(stop, lookalike);
    EXPECT_FALSE(stop.IsSameAs(OVDialogType()));
}
