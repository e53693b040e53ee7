#include "XMLTextConversion.h"
#include "OVMacRoman.h"

#include <gtest/gtest.h>

#include <string>

// Every Mac OS Roman byte goes to the XML library as its own Unicode
// character and comes back as the same byte, ASCII and the upper half alike.
TEST(XMLTextConversion, EveryMacRomanByteGoesToXMLTextAndBack)
{
    std::string bytes;
    for (int c = 1; c < 256; ++c)
        bytes.push_back(static_cast<char>(c));
    const std::u16string text = MacRomanToXMLText(bytes);
    ASSERT_EQ(text.size(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(static_cast<char32_t>(text[i]),
                  OVMacRoman::ToUnicode(static_cast<unsigned char>(bytes[i])))
            << "byte " << i + 1;
    EXPECT_EQ(XMLTextToMacRoman(text.c_str()), bytes);
    EXPECT_TRUE(MacRomanToXMLText("").empty());
}

// Plain digits are read without the scanner; whatever else a file may hold
// reads as the scanner reads it, and text without a number leaves the value.
TEST(XMLTextConversion, IntegersReadAsTheScannerReadsThem)
{
    struct Case
    {
        const char* mText;
        bool mRead;
        int mValue;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"-0", true, 0},
        {"7", true, 7},
        {"-45", true, -45},
        {"999999999", true, 999999999},
        {"-999999999", true, -999999999},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"0012", true, 12},
        {"+7", true, 7},
        {" 12", true, 12},
        {"12abc", true, 12},
        {"1.5", true, 1},
        {"-", false, -1},
        {"", false, -1},
        {"abc", false, -1},
        {"--3", false, -1},
    };
    for (const Case& c : cases) {
        int value = -1;
        EXPECT_EQ(ParseXMLInt(c.mText, value), c.mRead) << '"' << c.mText << '"';
        EXPECT_EQ(value, c.mValue) << '"' << c.mText << '"';
    }
}
