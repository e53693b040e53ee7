/*
 * Checks that a string resource takes its text from an implementation object made by the installed
 * factory. A logging factory and its implementations write to one log owned by the fixture, which
 * installs the factory before each of its tests and removes it afterwards. The last two tests run
 * without the fixture.
 */
#include "OVStringResource.h"
#include "OVStringResourceFactory.h"
#include "OVXMLStringKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Texts "Text <id>", counting what is made and asked.
struct StringResourceTestLog
{
    std::vector<int> mCreated;
    int mLookups = 0;
};

namespace {

class LoggingStringResource : public OVStringResourceImp
{
public:
    // The log is held by reference, so it must outlive every resource made with it.
    LoggingStringResource(int id, StringResourceTestLog& log) : OVStringResourceImp(id), mLog(log)
    {}
    std::string GetString() const override
    {
        ++mLog.mLookups;
        // Number 0 gives empty text, which lets a test compare a resource with an empty string.
        return GetID() == 0 ? std::string() : "Text " + std::to_string(GetID());
    }

private:
    StringResourceTestLog& mLog;
};

class LoggingStringResourceFactory : public OVStringResourceFactory
{
public:
    explicit LoggingStringResourceFactory(StringResourceTestLog& log) : mLog(log) {}
    std::unique_ptr<OVStringResourceImp> CreateStringResource(int id) override
    {
        mLog.mCreated.push_back(id);
        return std::make_unique<LoggingStringResource>(id, mLog);
    }

private:
    StringResourceTestLog& mLog;
};

} // namespace

class OVStringResourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OVStringResourceFactory::SetInstance(new LoggingStringResourceFactory(mLog));
    }
    // The fixture's log is destroyed only after TearDown, so the factory is gone before the log it
    // refers to.
    void TearDown() override { OVStringResourceFactory::DeleteInstance(); }

    StringResourceTestLog mLog;
};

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
    // The copy asks the factory for nothing, yet both GetString calls reach the implementation:
    // one creation, two lookups. The text is therefore not cached.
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
    // Clearing the instance first keeps this test independent of whichever tests ran before it.
    OVStringResourceFactory::DeleteInstance();
    const OVStringResource resource(7);
    EXPECT_EQ(resource.GetString(), "");
    EXPECT_TRUE(resource == "");
}

TEST(OVXMLStringKey, HoldsItsText)
{
    EXPECT_EQ(OVXMLStringKey("kNoneStr").GetKey(), "kNoneStr");
    // Building a std::string straight from a null pointer is undefined, so the key has to turn
    // null into empty text itself.
    EXPECT_EQ(OVXMLStringKey(nullptr).GetKey(), "");
}
