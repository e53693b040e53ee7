/*
 * Checks a four-character type code that can be made from text or from a bare number. Text is
 * packed with its first character in the highest byte, and the object also remembers which way it
 * was made. That memory affects printing and equality but not ordering.
 */
#include "OVFourCharCode.h"

#include <gtest/gtest.h>

#include <map>

TEST(OVFourCharCode, TextPacksBigEndian)
{
    const OVFourCharCode text("TEXT");
    EXPECT_EQ(text.GetCode(), 0x54455854);
    EXPECT_EQ(text.ToString(), "TEXT");
    EXPECT_EQ(OVFourCharCode("RTF ").GetCode(), 0x52544620);
    // Only the first four characters count.
    EXPECT_EQ(OVFourCharCode("TEXTS").ToString(), "TEXT");
    EXPECT_EQ(OVFourCharCode("TEXTS"), text);
}

TEST(OVFourCharCode, HighBytesDoNotSpillIntoOtherBytes)
{
    // The literals are split because a hex escape takes in every hex digit after it, and A, B and
    // C are hex digits. If a signed char were widened as it is, the 0xff in the second byte would
    // turn the leading 0x41 into 0xff.
    EXPECT_EQ(OVFourCharCode("\x80"
                             "ABC")
                  .GetCode(),
              static_cast<int>(0x80414243u));
    EXPECT_EQ(OVFourCharCode("A\xff"
                             "BC")
                  .GetCode(),
              0x41ff4243);
    EXPECT_EQ(OVFourCharCode("ABC\xfe").GetCode(), 0x414243fe);
}

TEST(OVFourCharCode, ShortTextIsPaddedWithBlanks)
{
    EXPECT_EQ(OVFourCharCode("PDF").GetCode(), OVFourCharCode("PDF ").GetCode());
    // The blank goes into the code alone; the printed text stays as given.
    EXPECT_EQ(OVFourCharCode("PDF").ToString(), "PDF");
}

TEST(OVFourCharCode, BareCodePrintsAsDecimal)
{
    const OVFourCharCode bare(26);
    EXPECT_EQ(bare.GetCode(), 26);
    EXPECT_EQ(bare.ToString(), "26");
    EXPECT_EQ(OVFourCharCode(-5).ToString(), "-5");
}

TEST(OVFourCharCode, EqualityNeedsTextAndCodeButOrderingOnlyCode)
{
    const OVFourCharCode text("PDF ");
    const OVFourCharCode bare(text.GetCode());
    EXPECT_NE(text, bare);
    EXPECT_FALSE(text < bare);
    EXPECT_FALSE(bare < text);

    // A map uses ordering and not equality, so a bare number finds the entry stored under the text
    // with the same code, although the two are unequal.
    std::map<OVFourCharCode, int> types;
    types.emplace(text, 23);
    ASSERT_NE(types.find(bare), types.end());
    EXPECT_EQ(types.find(bare)->second, 23);

    // Codes compare as signed numbers, so a high first byte sorts first.
    EXPECT_LT(OVFourCharCode("\xff"
                             "AAA"),
              OVFourCharCode("AAAA"));
}
