#include "OVExportPromptPreference.h"

#include "OVPreferenceImp.h"
#include "OVPreferencesFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using BoolStore = std::map<std::string, bool>;

// A store that keeps bools in memory and ignores the rest.
class BoolPreference : public OVPreferenceImp
{
public:
    explicit BoolPreference(BoolStore& store) : OVPreferenceImp("test.domain"), mStore(store) {}

    void GetDirectory(const std::string&, OVDirectorySpec&) override {}
    void GetFile(const std::string&, OVFileSpec&) override {}
    void GetBool(const std::string& key, bool& value) override
    {
        if (auto found = mStore.find(key); found != mStore.end())
            value = found->second;
    }
    void GetColor(const std::string&, OVColor&) override {}
    void GetRect(const std::string&, OVGenericRect<int>&) override {}
    void GetInt(const std::string&, int&) override {}
    void GetString(const std::string&, std::string&) override {}
    void GetStringMap(const std::string&, std::map<std::string, std::string>&) override {}
    bool HasKey(const std::string& key) override { return mStore.count(key) != 0; }
    void SetString(const std::string&, const std::string&) override {}
    void SetDirectory(const std::string&, const OVDirectorySpec&) override {}
    void SetFile(const std::string&, const OVFileSpec&) override {}
    void SetBool(const std::string& key, bool value) override { mStore[key] = value; }
    void SetColor(const std::string&, const OVColor&) override {}
    void SetRect(const std::string&, const OVGenericRect<int>&) override {}
    void SetInt(const std::string&, int) override {}
    void SetStringMap(const std::string&, const std::map<std::string, std::string>&) override {}
    void RemoveKey(const std::string& key) override { mStore.erase(key); }

private:
    BoolStore& mStore;
};

class BoolPreferencesFactory : public OVPreferencesFactory
{
public:
    explicit BoolPreferencesFactory(BoolStore& store) : mStore(store) {}
    std::unique_ptr<OVPreferenceImp> CreatePreference() override
    {
        return std::make_unique<BoolPreference>(mStore);
    }
    std::string GetDomain() override { return "test.domain"; }

private:
    BoolStore& mStore;
};

class OVExportPromptPreferenceTest : public ::testing::Test
{
protected:
    void SetUp() override { OVPreferencesFactory::SetInstance(new BoolPreferencesFactory(mStore)); }
    void TearDown() override { OVPreferencesFactory::DeleteInstance(); }

    BoolStore mStore;
};

TEST_F(OVExportPromptPreferenceTest, EachFormatHasItsOwnKey)
{
    EXPECT_EQ(GetExportPromptPrefKey("Rich Text"), "Show Export To Rich Text");
    SetExportPromptWanted("Rich Text", false);
    EXPECT_EQ(mStore.count("Show Export To Rich Text"), 1u);
    EXPECT_FALSE(IsExportPromptWanted("Rich Text"));
    EXPECT_TRUE(IsExportPromptWanted("Plain Text"));
}

TEST_F(OVExportPromptPreferenceTest, AnAbsentPreferenceMeansShown)
{
    EXPECT_TRUE(IsExportPromptWanted("Rich Text"));
    SetExportPromptWanted("Rich Text", false);
    EXPECT_FALSE(IsExportPromptWanted("Rich Text"));
    mStore.clear();
    EXPECT_TRUE(IsExportPromptWanted("Rich Text"));
}

} // namespace
