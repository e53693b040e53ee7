/*
 * Tests a handle around a native context whose holder is made by an installed factory. The fixture
 * installs a factory that counts holders made and deleted. Copies of the handle must share one
 * holder, and the last copy to go deletes it.
 */
#include "OVOffscreenGraphics.h"

#include "OVAssert.h"
#include "OVOffscreenGraphicsFactory.h"
#include "OVOffscreenGraphicsImp.h"

#include <gtest/gtest.h>

namespace {

// Lives in the fixture and not in the holders, so the counts can still be read after the holders
// are gone.
struct Tally
{
    int mMade = 0;
    int mDeleted = 0;
};

class TalliedHolder : public OVOffscreenGraphicsImp
{
public:
    TalliedHolder(OVNativeContext context, Tally* tally) : mContext(context), mTally(tally)
    {
        ++mTally->mMade;
    }
    ~TalliedHolder() override { ++mTally->mDeleted; }

    OVNativeContext GetContext() const override { return mContext; }

private:
    OVNativeContext mContext;
    Tally* mTally;
};

class TalliedFactory : public OVOffscreenGraphicsFactory
{
public:
    explicit TalliedFactory(Tally* tally) : mTally(tally) {}

    OVOffscreenGraphicsImp* NewOffscreenGraphics(OVNativeContext context) override
    {
        return new TalliedHolder(context, mTally);
    }

private:
    Tally* mTally;
};

class OVOffscreenGraphicsTest : public ::testing::Test
{
protected:
    // The factory is installed before a test makes its first handle and removed afterwards, so the
    // next test does not find one that points to a dead tally.
    void SetUp() override { OVOffscreenGraphicsFactory::SetInstance(new TalliedFactory(&mTally)); }
    void TearDown() override { OVOffscreenGraphicsFactory::DeleteInstance(); }

    Tally mTally;
    int mContext = 0;
};

TEST_F(OVOffscreenGraphicsTest, HandsBackItsContext)
{
    const OVOffscreenGraphics graphics(&mContext);

    EXPECT_EQ(graphics.GetContext(), &mContext);
}

TEST_F(OVOffscreenGraphicsTest, CopiesShareOneHolderDeletedWithTheLast)
{
    {
        const OVOffscreenGraphics original(&mContext);
        {
            const OVOffscreenGraphics copy = original;
            EXPECT_EQ(copy.GetContext(), &mContext);
        }
        // The inner copy is gone, but the original still uses the holder.
        EXPECT_EQ(mTally.mDeleted, 0);
        EXPECT_EQ(original.GetContext(), &mContext);
    }
    EXPECT_EQ(mTally.mMade, 1);
    EXPECT_EQ(mTally.mDeleted, 1);
}

TEST(OVOffscreenGraphics, NeedsAFactory)
{
    // Removes a factory that may still be installed, since this test needs none to be there.
    OVOffscreenGraphicsFactory::DeleteInstance();

    EXPECT_THROW(OVOffscreenGraphics(nullptr), OVAssert);
}

} // namespace
