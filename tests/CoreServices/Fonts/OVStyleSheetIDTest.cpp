/*
 * Checks a style-sheet id, which pairs a style id with a signed paragraph style id and a
 * consistent flag. Equality and the null test look at different parts of it, so each has its own
 * cases. The stream tests fix the order, keys and widths of the three values, then read them into
 * an id holding other values.
 */
#include "OVStyleSheetID.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVXMLIStream.h"
#include "OVXMLOStream.h"

#include "StreamTestSupport.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

TEST(OVStyleSheetIDTest, Defaults)
{
    const OVStyleSheetID id;
    EXPECT_EQ(id.GetObjectID(), -1);
    EXPECT_TRUE(id.IsConsistent());
    EXPECT_EQ(id.GetStyleID(), 0);
    EXPECT_EQ(id.GetParStyleID(), 0);
}

// The consistent flag plays no part, but a paragraph style of -1 counts as non-zero even though
// equality ignores its sign.
TEST(OVStyleSheetIDTest, NullOnlyWhenBothIdsAreZero)
{
    EXPECT_TRUE(OVStyleSheetID().IsNull());
    EXPECT_TRUE(OVStyleSheetID(0, 0, false).IsNull());
    EXPECT_FALSE(OVStyleSheetID(1, 0, true).IsNull());
    EXPECT_FALSE(OVStyleSheetID(0, -1, true).IsNull());
}

TEST(OVStyleSheetIDTest, EqualityComparesParagraphStylesWithoutSign)
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case
    {
        OVStyleSheetID a;
        OVStyleSheetID b;
        bool equal;
    };
    // Style id and consistent flag are ignored, so {1, 5, true} equals {2, 5, false}. The lowest
    // 32-bit value has no positive counterpart in range: it must equal itself but not kMax,
    // whereas -kMax and kMax do match.
    const Case cases[] = {
        {{1, 5, true}, {1, 5, true}, true},        {{1, 5, true}, {1, -5, true}, true},
        {{1, 5, true}, {2, 5, false}, true},       {{1, 5, true}, {1, 6, true}, false},
        {{0, kMin, true}, {0, kMin, true}, true},  {{0, kMin, true}, {0, kMax, true}, false},
        {{0, -kMax, true}, {0, kMax, true}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.GetParStyleID() << " " << c.b.GetParStyleID();
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(OVStyleSheetIDTest, StreamedAsThreeKeyedValues)
{
    OVStyleSheetID id(3, -4, false);
    OVMemObject memory(0, 64);
    {
        KeyRecordingOStream writer(memory);
        id.Write(writer);
        EXPECT_EQ(writer.mKeys,
                  (std::vector<std::string>{"StyleID", "ParagraphStyleID", "Consistent"}));
    }
    // Two 32-bit values and a 16-bit flag, ten bytes in all; -4 keeps its sign as FFFFFFFC.
    EXPECT_EQ(BytesOf(memory), Hex("00000003 FFFFFFFC 0000"));

    OVStyleSheetID read(9, 9, true);
    OVIStream reader(memory);
    read.Read(reader);
    EXPECT_EQ(read.GetStyleID(), 3);
    EXPECT_EQ(read.GetParStyleID(), -4);
    EXPECT_FALSE(read.IsConsistent());
}

// The id is written straight into the root, so its three elements are direct children of
// StyleSheet and must appear in this order for the sibling steps to find them.
TEST(OVStyleSheetIDTest, XMLStreamRoundTripUsesTheKeysAsElements)
{
    OVStyleSheetID id(12, -7, false);
    OVMemObject memory(0, 256);
    {
        OVXMLOStream writer("StyleSheet", memory);
        id.Write(writer);
    }
    auto xml = Parsed(TextOf(memory));
    ASSERT_NE(xml, nullptr) << TextOf(memory);
    ASSERT_TRUE(xml->GoToChild("StyleID"));
    EXPECT_EQ(xml->GetText(), "12");
    ASSERT_TRUE(xml->GoToNextNamedSibling("ParagraphStyleID"));
    EXPECT_EQ(xml->GetText(), "-7");
    ASSERT_TRUE(xml->GoToNextNamedSibling("Consistent"));
    EXPECT_EQ(xml->GetText(), "false");

    memory.SetPosition(0);
    OVXMLIStream reader(memory);
    OVStyleSheetID read(1, 1, true);
    read.Read(reader);
    EXPECT_EQ(read.GetStyleID(), 12);
    EXPECT_EQ(read.GetParStyleID(), -7);
    EXPECT_FALSE(read.IsConsistent());
}
