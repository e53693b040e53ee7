/*
 * Turns style bits into text with the style names from the shipped resources and checks the
 * result. SetUp points the main bundle at those resources, installs the platform and then creates
 * the string manager; TearDown undoes these steps in reverse. Describe passes DescribeFontSpec a
 * lookup that calls mManager, so it works only between the two.
 */
#include "OMCBundle.h"
#include "OMCorePlatform.h"
#include "OVFontSpec.h"
#include "OVFontSpecDescription.h"
#include "OVStringResourceMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

// The description with the style names the program ships.
class OVFontSpecDescriptionShippedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        OMCorePlatform::Install();
        mManager = std::make_unique<OVStringResourceMgr>();
    }
    void TearDown() override
    {
        mManager.reset();
        OMCorePlatform::Remove();
        OMCBundle::SetMainBundlePath(std::string());
    }

    std::string Describe(std::int32_t style) const
    {
        const OVFontSpec spec("Courier Orvane", 12, style, kColorBlack, kColorWhite, 0, 0);
        return DescribeFontSpec(
            spec, [this](const OVStringResourceID& id) { return mManager->GetString(id); });
    }

    std::unique_ptr<OVStringResourceMgr> mManager;
};

TEST_F(OVFontSpecDescriptionShippedTest, BoldThenUnderline)
{
    EXPECT_EQ(Describe(0x5), "Courier Orvane 12, Bold, Underline");
}

TEST_F(OVFontSpecDescriptionShippedTest, EveryStyleHasItsOwnName)
{
    const std::int32_t bits[] = {0x1,   0x2,    0x4,    0x80,   0x100,   0x200,
                                 0x800, 0x1000, 0x2000, 0x8000, 0x10000, 0x20000};
    std::set<std::string> names;
    for (std::int32_t bit : bits) {
        const std::string text = Describe(bit);
        const std::string prefix = "Courier Orvane 12, ";
        ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
        const std::string name = text.substr(prefix.size());
        EXPECT_FALSE(name.empty()) << std::hex << bit;
        // A comma separates styles, so one inside the name would mean that a single bit had
        // produced two of them.
        EXPECT_EQ(name.find(','), std::string::npos) << name;
        names.insert(name);
    }
    // The set drops duplicates, so two bits sharing a name would leave fewer than 12.
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(Describe(0x2), "Courier Orvane 12, Italic");
    EXPECT_EQ(Describe(0x8000), "Courier Orvane 12, All Caps");
}
