/*
 * Tests a factory that makes pictures on demand, keeps them by id and deletes them when it is
 * itself destroyed. A subclass counts the creation calls per id, and the pictures count their
 * deletions in an integer outside the factory.
 */
#include "OVPictureFactory.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Counts its deletions in a shared tally.
class TalliedPicture : public OVPicture
{
public:
    explicit TalliedPicture(int* deleted) : mDeleted(deleted) {}
    ~TalliedPicture() override { ++*mDeleted; }

    OVGenericDimension<int> GetSize() const override { return {32, 16}; }
    void Draw(OVGraphics&, const OVGenericRect<int>&) const override {}

private:
    int* mDeleted;
};

// Makes a picture for every id but 0, which cannot be made.
// The tally of deletions lives outside, as the pictures go after the
// subclass's own members.
class CountingFactory : public OVPictureFactory
{
public:
    explicit CountingFactory(int* deleted) : mDeleted(deleted) {}

    std::map<unsigned int, int> mCreated;

protected:
    OVPicture* CreatePicture(unsigned int id) override
    {
        // Counts the calls and not the successes, so a failed attempt for id 0 shows up as well.
        ++mCreated[id];
        return id == 0 ? nullptr : new TalliedPicture(mDeleted);
    }

private:
    int* mDeleted;
};

TEST(OVPictureFactory, CreatesEachIdOnce)
{
    int deleted = 0;
    CountingFactory factory(&deleted);

    OVPicture* first = factory.GetPicture(128);
    ASSERT_NE(first, nullptr);
    // The same pointer comes back, so callers share the picture and must not delete it.
    EXPECT_EQ(factory.GetPicture(128), first);
    EXPECT_EQ(factory.mCreated[128], 1);

    OVPicture* other = factory.GetPicture(129);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->GetSize(), OVGenericDimension<int>(32, 16));
}

TEST(OVPictureFactory, KeepsANullResult)
{
    int deleted = 0;
    CountingFactory factory(&deleted);

    EXPECT_EQ(factory.GetPicture(0), nullptr);
    EXPECT_EQ(factory.GetPicture(0), nullptr);
    // The null result is remembered like a picture: the second request does not try again, so an
    // id that failed once stays null for this factory.
    EXPECT_EQ(factory.mCreated[0], 1);
}

TEST(OVPictureFactory, DeletesItsPicturesWithItself)
{
    int deleted = 0;
    {
        CountingFactory factory(&deleted);
        factory.GetPicture(1);
        factory.GetPicture(2);
        factory.GetPicture(1);
        factory.GetPicture(0);
        EXPECT_EQ(deleted, 0);
    }
    // Four requests left two pictures to delete: id 1 was asked for twice but made once, and id 0
    // gave null.
    EXPECT_EQ(deleted, 2);
}

} // namespace
