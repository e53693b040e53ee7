/*
 * Checks the ownership flag of OMCRef: with true the wrapper deletes its object at the end of its
 * scope, with false it leaves the object alone. Counted objects report their destruction to a
 * counter that outlives them. OMCBoolean borrows its value, so equal booleans point to one
 * constant.
 */
#include "OMCRef.h"
#include "OMCBoolean.h"

#include <gtest/gtest.h>

namespace {

// Counts its destructions, so a test sees every delete.
struct Counted
{
    explicit Counted(int& deletions) : mDeletions(deletions) {}
    ~Counted() { ++mDeletions; }
    int& mDeletions;
};

} // namespace

TEST(OMCRef, DeletesWhatItOwnsOnce)
{
    int deletions = 0;
    {
        OMCRef<Counted> ref(new Counted(deletions), true);
        EXPECT_TRUE(ref.IsValid());
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(OMCRef, NeverDeletesABorrowedObject)
{
    int deletions = 0;
    Counted borrowed(deletions);
    {
        OMCRef<Counted> ref(&borrowed, false);
        EXPECT_EQ(ref.GetRef(), &borrowed);
    }
    // borrowed is still alive at this point, so its own destruction is not in the count yet.
    EXPECT_EQ(deletions, 0);
}

TEST(OMCRef, NullIsInvalid)
{
    OMCRef<Counted> ref;
    EXPECT_FALSE(ref.IsValid());
    EXPECT_EQ(ref.GetRef(), nullptr);
}

TEST(OMCBoolean, BorrowsTheSharedConstants)
{
    const OMCBoolean yes(true);
    const OMCBoolean alsoYes(true);
    const OMCBoolean no(false);
    EXPECT_TRUE(*yes.GetRef());
    EXPECT_FALSE(*no.GetRef());
    EXPECT_EQ(yes.GetRef(), alsoYes.GetRef());
    // Destroying them must not delete the constants (the sanitizer would say).
}
