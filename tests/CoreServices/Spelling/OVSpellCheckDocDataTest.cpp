/*
 * Pins the byte layout of the document's spelling data and the way its ignored ranges follow edits
 * of the text. The data is streamed into a string, compared with bytes built by hand, and read
 * back into an object that already holds something. The edit cases apply one offset and one signed
 * length change to the same two ranges.
 */
#include "OVSpellCheckDocData.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVStringStreamIMP.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Range = OVGenericRange<int>;
using Ranges = std::vector<Range>;

// Takes ints so that small numbers and character literals can share a list; a value must fit in
// one byte, since the cast drops the rest.
std::string ByteStringOf(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

std::string WriteToBytes(OVSpellCheckDocData& data)
{
    std::string bytes;
    OVStringStreamIMP store(bytes);
    {
        // The inner scope ends the stream before the bytes are returned, so nothing it writes
        // while closing is missed.
        OVOStream stream(&store);
        stream.WriteObject(data);
    }
    return bytes;
}

Ranges IgnoreRangesOf(const OVSpellCheckDocData& data)
{
    return Ranges(data.GetIgnoreRanges().begin(), data.GetIgnoreRanges().end());
}

TEST(OVSpellCheckDocDataTest, StreamsTheRangesThenTheSortedWords)
{
    OVSpellCheckDocData data;
    EXPECT_EQ(data.GetObjectID(), -1);
    EXPECT_TRUE(data.GetIgnoreRanges().GetInvalidateTouchedRanges());
    data.GetIgnoreRanges().AddRange({2, 5});
    data.GetIgnoreWords() = {"b", "a"};

    // Frame lengths leave out their own four bytes. The ranges take 14: a two-byte flag, a
    // four-byte count, and four bytes each for 2 and 5. The words take 4 + 5 + 5 = 14, so the
    // object holds 4 + 14 + 14 = 32.
    const std::string expected =
        ByteStringOf({0, 0, 0, 32,                                     // the object's frame
                      0, 0, 0, 14,                                     // the ranges' frame
                      0, 1, 0, 0,  0, 1, 0, 0, 0,   2, 0, 0, 0, 5,     // flag, count, range
                      0, 0, 0, 2,  0, 0, 0, 1, 'a', 0, 0, 0, 1, 'b'}); // the words
    std::string bytes = WriteToBytes(data);
    EXPECT_EQ(bytes, expected);

    // Reading adds to the words held; the ranges are replaced.
    OVSpellCheckDocData read;
    read.GetIgnoreWords() = {"a", "c"};
    read.GetIgnoreRanges().AddRange({7, 9});
    OVStringStreamIMP store(bytes);
    OVIStream stream(&store);
    stream.ReadObject(read);
    EXPECT_EQ(IgnoreRangesOf(read), (Ranges{{2, 5}}));
    EXPECT_TRUE(read.GetIgnoreRanges().GetInvalidateTouchedRanges());
    EXPECT_EQ(read.GetIgnoreWords(), (std::set<std::string>{"a", "b", "c"}));
}

TEST(OVSpellCheckDocDataTest, EditsMoveOrDropTheIgnoredWords)
{
    struct Case
    {
        const char* what;
        // Going by its label, the last case deletes 10 to 14 with offset 14 and delta -4, so a
        // negative delta removes the bytes before the offset.
        int offset;
        int delta;
        Ranges expected;
    } cases[] = {
        {"typing before shifts", 3, 2, {{12, 16}, {22, 25}}},
        {"typing inside removes", 12, 1, {{21, 24}}},
        {"typing at the start removes", 10, 1, {{21, 24}}},
        {"typing at the end removes", 14, 1, {{21, 24}}},
        {"typing after leaves", 17, 4, {{10, 14}, {24, 27}}},
        {"deleting before shifts back", 5, -3, {{7, 11}, {17, 20}}},
        {"deleting into it removes", 12, -4, {{16, 19}}},
        {"deleting it whole removes", 14, -4, {{16, 19}}},
    };
    for (const Case& c : cases) {
        OVSpellCheckDocData data;
        // Both ends of a range count as touched: typing at 10 or at 14 drops it. The second range
        // lies behind all the edits and just moves by the delta, as 20 to 23 becomes 22 to 25 for
        // 2.
        data.GetIgnoreRanges().AddRange({10, 14});
        data.GetIgnoreRanges().AddRange({20, 23});
        data.AdjustOffsets(c.offset, c.delta);
        EXPECT_EQ(IgnoreRangesOf(data), c.expected) << c.what;
    }
}

} // namespace
