#include "OVStringResource.h"
#include "OVStringResourceFactory.h"
#include "OVXMLStringKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Texts "Text <id>", counting what is made and asked.
struct FakeLog
{
    std::vector<int> mCreated;
    int mLookups = 0;
};

class FakeStringResource : public OVStringResourceImp
{
public:
    FakeStringResource(int id, FakeLog& log) : OVStringResourceImp(id), mLog(log) {}
    std::string GetString() const override
    {
        ++mLog.mLookups;
        return GetID() == 0 ? std::string() : "Text " + std::to_string(GetID());
    }

private:
    FakeLog& mLog;
};

class FakeStringResourceFactory : public OVStringResourceFactory
{
public:
    explicit FakeStringResourceFactory(FakeLog& log) : mLog(log) {}
    std::unique_ptr<OVStringResourceImp> CreateStringResource(int id) override
    {
        mLog.mCreated.push_back(id);
        return std::make_unique<FakeStringResource>(id, mLog);
    }

private:
    FakeLog& mLog;
};

class OVStringResourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OVStringResourceFactory::SetInstance(new FakeStringResourceFactory(mLog));
    }
    void TearDown() override { OVStringResourceFactory::DeleteInstance(); }

    FakeLog mLog;
};

} // namespace

TEST_F(OVStringResourceTest, AsksTheFactoryForTheNumber)
{
    const OVStringResource resource(-5);
    EXPECT_EQ(mLog.mCreated, std::vector<int>{-5});
    EXPECT_EQ(resource.GetString(), "Text -5");
}

TEST_F(OVStringResourceTest, CopiesShareOneImplementation)
{
    const OVStringResource resource(7);
    const OVStringResource copy = resource;
    EXPECT_EQ(copy.GetString(), "Text 7");
    EXPECT_EQ(resource.GetString(), "Text 7");
    EXPECT_EQ(mLog.mCreated.size(), 1u);
    EXPECT_EQ(mLog.mLookups, 2);
}

TEST_F(OVStringResourceTest, ComparesWithTextInBothOrders)
{
    const OVStringResource resource(7);
    const std::string same = "Text 7";
    const std::string other = "Text 8";
    EXPECT_TRUE(resource == same);
    EXPECT_TRUE(same == resource);
    EXPECT_FALSE(resource != same);
    EXPECT_FALSE(same != resource);
    EXPECT_FALSE(resource == other);
    EXPECT_FALSE(other == resource);
    EXPECT_TRUE(resource != other);
    EXPECT_TRUE(other != resource);
    EXPECT_TRUE(resource == "Text 7");
    EXPECT_TRUE("Text 8" != resource);
    EXPECT_TRUE(OVStringResource(0) == std::string());
}

TEST(OVStringResource, WithoutFactoryTheTextIsEmpty)
{
    OVStringResourceFactory::DeleteInstance();
    const OVStringResource resource(7);
    EXPECT_EQ(resource.GetString(), "");
    EXPECT_TRUE(resource == "");
}

TEST(OVXMLStringKey, HoldsItsText)
{
    EXPECT_EQ(OVXMLStringKey("kNoneStr").GetKey(), "kNoneStr");
    EXPECT_EQ(OVXMLStringKey(nullptr).GetKey(), "");
}
