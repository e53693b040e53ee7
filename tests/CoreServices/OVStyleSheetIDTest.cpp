/*
 * Checks the default values of a style sheet ID, its unusual notion of equality and its streamed
 * form.
 */
#include "OVStyleSheetID.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"

#include "../Foundation/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

TEST(OVStyleSheetIDTest, Defaults)
{
    const OVStyleSheetID id;
    EXPECT_EQ(id.GetObjectID(), -1);
    EXPECT_TRUE(id.IsConsistent());
    EXPECT_EQ(id.GetStyleID(), 0);
    EXPECT_EQ(id.GetParagraphStyleID(), 0);
}

// Equality looks at the size of the paragraph style ID alone: 5 equals -5, and neither the style
// ID nor the consistent flag counts. The smallest 32-bit value has no positive counterpart, so it
// must equal itself without being taken for the largest value, which does equal its own negative.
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
    const Case cases[] = {
        {{1, 5, true}, {1, 5, true}, true},        {{1, 5, true}, {1, -5, true}, true},
        {{1, 5, true}, {2, 5, false}, true},       {{1, 5, true}, {1, 6, true}, false},
        {{0, kMin, true}, {0, kMin, true}, true},  {{0, kMin, true}, {0, kMax, true}, false},
        {{0, -kMax, true}, {0, kMax, true}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal)
            << c.a.GetParagraphStyleID() << " " << c.b.GetParagraphStyleID();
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
    // Two big-endian 32-bit values, with -4 as FFFFFFFC, are followed by the flag in two bytes,
    // ten bytes in all.
    EXPECT_EQ(BytesOf(memory), Hex("00000003 FFFFFFFC 0000"));

    // Starts with values that differ from the streamed ones in each field, so a field that Read
    // skipped would show.
    OVStyleSheetID read(9, 9, true);
    OVIStream reader(memory);
    read.Read(reader);
    EXPECT_EQ(read.GetStyleID(), 3);
    EXPECT_EQ(read.GetParagraphStyleID(), -4);
    EXPECT_FALSE(read.IsConsistent());
}
