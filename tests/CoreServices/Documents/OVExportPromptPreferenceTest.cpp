/*
 * Checks a yes-or-no choice that is remembered for each export format under a key built from the
 * format's name, with a missing entry read as yes.
 */
#include "OVExportPromptPreference.h"

#include "BoolPreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

class OVExportPromptPreferenceTest : public ::testing::Test
{
protected:
    // The factory works on mStore itself, so a test can inspect or empty the stored values
    // directly.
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
    // The default returns at once, so no earlier answer is kept outside the store.
    mStore.clear();
    EXPECT_TRUE(IsExportPromptWanted("Rich Text"));
}

} // namespace
