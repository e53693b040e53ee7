/*
 * Checks that a copied dialog type keeps its kind, that separately made types compare by kind, and
 * that a null implementation throws.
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
