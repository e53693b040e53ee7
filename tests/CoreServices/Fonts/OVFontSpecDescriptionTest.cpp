/*
 * Checks the text that DescribeFontSpec builds: family, size, then the style names in a fixed
 * order. NameByIndex takes the place of the string lookup and returns table and index, so the
 * expected strings show which resources were asked for and in which order.
 */
#include "OVFontSpecDescription.h"
#include "OVFontSpec.h"
#include "OVStringResourceID.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names each style by its resource, so the order can be seen.
std::string NameByIndex(const OVStringResourceID& id)
{
    return id.table + "#" + std::to_string(id.index);
}

OVFontSpec MakeFont(std::int32_t style, std::int32_t size = 12)
{
    return OVFontSpec("Courier Orvane", size, style, kColorBlack, kColorWhite, 0, 0);
}

} // namespace

TEST(OVFontSpecDescriptionTest, ListsStylesInTheirFixedOrder)
{
    struct Case
    {
        const char* name;
        std::int32_t style;
        const char* expected;
    };
    // The order follows neither the bits nor the resource indexes: 0x8800 is 0x8000 and 0x800,
    // which give Core#8 before Core#7, and in the full list both come ahead of Core#4. 0x3BB87 has
    // twelve bits set and yields twelve names.
    const Case cases[] = {
        {"plain", 0, "Courier Orvane 12"},
        {"bold and underline", 0x5, "Courier Orvane 12, Core#1, Core#3"},
        {"all caps before strikeout", 0x8800, "Courier Orvane 12, Core#8, Core#7"},
        {"every named style", 0x3BB87,
         "Courier Orvane 12, Core#1, Core#2, Core#3, Core#8, Core#7, Core#4, Core#5, Core#6, "
         "Core#11, Core#12, Core#9, Core#10"},
        {"unnamed bits are left out", 0x8 | 0x40 | 0x400 | 0x4000 | 0x40000 | 0x40000000,
         "Courier Orvane 12"},
        {"small caps and lower case", 0x30000, "Courier Orvane 12, Core#9, Core#10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeFontSpec(MakeFont(c.style), &NameByIndex), c.expected) << c.name;
}

TEST(OVFontSpecDescriptionTest, SizeInPlainDecimal)
{
    EXPECT_EQ(DescribeFontSpec(kDefaultGuiFont, &NameByIndex), "DefaultGuiFont -1");
    EXPECT_EQ(DescribeFontSpec(MakeFont(0, 12345), &NameByIndex), "Courier Orvane 12345");
}
