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
