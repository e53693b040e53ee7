/*
 * Exercises OVPreference against an in-memory store, so that no settings file is touched. The
 * fixture installs a factory before each of its tests and deletes it afterwards. Each OVPreference
 * that is constructed asks that factory for a store, and the store counts itself in the fixture's
 * mCreated, which is how the tests tell a shared store from a new one. The last test stands
 * outside the fixture because it needs the factory to be absent.
 */
#include "OVPreference.h"
#include "OVAssert.h"
#include "OVPreferenceImp.h"
#include "OVPreferencesFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A store that keeps rectangles and ints in memory and ignores the rest.
class PreferenceTestMemoryPreference : public OVPreferenceImp
{
public:
    explicit PreferenceTestMemoryPreference(int& created) : OVPreferenceImp("test.domain")
    {
        ++created;
    }

    void GetDirectory(const std::string&, OVDirectorySpec&) override {}
    void GetFile(const std::string&, OVFileSpec&) override {}
    void GetBool(const std::string&, bool&) override {}
    void GetColor(const std::string&, OVColor&) override {}
    // A key that was never set leaves the caller's value as it was, so whatever the caller put
    // there serves as the default.
    void GetRect(const std::string& key, OVGenericRect<int>& value) override
    {
        if (auto found = mRects.find(key); found != mRects.end())
            value = found->second;
    }
    void GetInt(const std::string& key, int& value) override
    {
        if (auto found = mInts.find(key); found != mInts.end())
            value = found->second;
    }
    void GetString(const std::string&, std::string&) override {}
    void GetStringMap(const std::string&, std::map<std::string, std::string>&) override {}
    // Looks in both maps, since ints and rectangles are kept apart under the same kind of key.
    bool HasKey(const std::string& key) override { return mInts.count(key) || mRects.count(key); }
    void SetString(const std::string&, const std::string&) override {}
    void SetDirectory(const std::string&, const OVDirectorySpec&) override {}
    void SetFile(const std::string&, const OVFileSpec&) override {}
    void SetBool(const std::string&, bool) override {}
    void SetColor(const std::string&, const OVColor&) override {}
    void SetRect(const std::string& key, const OVGenericRect<int>& value) override
    {
        mRects[key] = value;
    }
    void SetInt(const std::string& key, int value) override { mInts[key] = value; }
    void SetStringMap(const std::string&, const std::map<std::string, std::string>&) override {}
    // The key may sit in either map or in both; erasing one that is absent does nothing.
    void RemoveKey(const std::string& key) override
    {
        mInts.erase(key);
        mRects.erase(key);
    }

private:
    std::map<std::string, int> mInts;
    std::map<std::string, OVGenericRect<int>> mRects;
};

class PreferenceTestMemoryFactory : public OVPreferencesFactory
{
public:
    explicit PreferenceTestMemoryFactory(int& created) : mCreated(created) {}
    std::unique_ptr<OVPreferenceImp> CreatePreference() override
    {
        return std::make_unique<PreferenceTestMemoryPreference>(mCreated);
    }
    std::string GetDomain() override { return "test.domain"; }

private:
    // Refers to the fixture's counter, so the factory must be deleted before the fixture goes;
    // TearDown sees to that.
    int& mCreated;
};

} // namespace

class OVPreferenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OVPreferencesFactory::SetInstance(new PreferenceTestMemoryFactory(mCreated));
    }
    void TearDown() override { OVPreferencesFactory::DeleteInstance(); }

    int mCreated = 0;
};

TEST_F(OVPreferenceTest, EachPreferenceGetsItsOwnStoreAndCopiesShareIt)
{
    OVPreference first;
    first.SetInt("Count", 7);
    OVPreference copy = first;
    EXPECT_EQ(mCreated, 1);
    // Starts at a value other than 7, so that a lookup which finds nothing would show up as 50.
    int count = 50;
    copy.GetInt("Count", count);
    EXPECT_EQ(count, 7);

    // A new preference is a new store (the in-memory fake forgets; the real
    // one reads the same file).
    OVPreference second;
    EXPECT_EQ(mCreated, 2);
    EXPECT_FALSE(second.HasKey("Count"));
}

// The fake does not override the window calls, so both fall back to the plain rectangle under the
// same key. The two directions use different numbers, so the second check cannot pass on the
// rectangle left from the first.
TEST_F(OVPreferenceTest, WindowRectIsAPlainRectUnlessTheStoreKnowsScreens)
{
    OVPreference preference;
    preference.SetWindowRect("Window", OVGenericRect<int>(1, 2, 3, 4));
    OVGenericRect<int> rect;
    preference.GetRect("Window", rect);
    EXPECT_EQ(rect, OVGenericRect<int>(1, 2, 3, 4));
    preference.SetRect("Window", OVGenericRect<int>(5, 6, 7, 8));
    preference.GetWindowRect("Window", rect);
    EXPECT_EQ(rect, OVGenericRect<int>(5, 6, 7, 8));
}

TEST(OVPreferenceWithoutFactoryTest, IsAnInternalError)
{
    // A factory left behind by an earlier test would let the constructor succeed, so its absence
    // is checked first.
    ASSERT_EQ(OVPreferencesFactory::Instance(), nullptr);
    EXPECT_THROW(OVPreference(), OVAssert);
}
