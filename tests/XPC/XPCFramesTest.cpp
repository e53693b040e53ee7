/*
 * Pins down the byte layout of a message frame and how the reader takes frames apart.
 * EncodeXPCFrame turns a dictionary into a four-byte length followed by typed entries;
 * XPCFrameReader collects bytes through Append, and Next reports a message, a need for more bytes,
 * or a broken stream. The tests compare exact bytes, split and join frames at awkward places, and
 * feed hand-made bad frames that the encoder would not produce.
 */
#include "XPCFrames.h"
#include "XPCDictionary.h"
#include "XPCFrameReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Covers the cases a codec easily gets wrong: a negative number too wide for 32 bits, a nested
// dictionary and an empty string.
XPCObject SampleXPCMessage()
{
    const XPCObject message = XPCObject::XPCDictionary();
    XPCDictionary::SetStringValue(message, "UTEventNameKey", "Sample Script");
    XPCDictionary::SetInt64(message, "when", -1234567890123LL);
    const XPCObject inner = XPCObject::XPCDictionary();
    XPCDictionary::SetStringValue(inner, "empty", "");
    XPCDictionary::SetObjectValue(message, "inner", inner);
    return message;
}

// Puts a correct length before any payload, so that a bad payload is rejected for its content and
// not for its length. The size is split from the highest byte down: 16 becomes 00 00 00 10.
std::string XPCFrameOfPayload(const std::string& payload)
{
    const auto size = static_cast<std::uint32_t>(payload.size());
    std::string frame{static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                      static_cast<char>(size >> 8), static_cast<char>(size)};
    return frame + payload;
}

TEST(XPCFramesTest, AFrameIsTheBigEndianLengthAndTheTypedDictionary)
{
    const XPCObject message = XPCObject::XPCDictionary();
    XPCDictionary::SetStringValue(message, "k", "ab");
    // The payload is 4 bytes of count, 4 of key length, 1 of key, 1 of type, 4 of string length
    // and 2 of text, 16 in all, or 20 with the prefix. The explicit 20 is needed because the
    // literal holds zero bytes, and "ab" stands apart because a hex escape would otherwise swallow
    // both letters.
    const std::string expected("\x00\x00\x00\x10"  // payload length 16
                               "\x00\x00\x00\x01"  // one entry
                               "\x00\x00\x00\x01k" // key "k"
                               "s\x00\x00\x00\x02"
                               "ab",
                               20);
    EXPECT_EQ(EncodeXPCFrame(message), expected);
    // Only dictionaries have a frame.
    EXPECT_EQ(EncodeXPCFrame(XPCObject()), "");
    EXPECT_EQ(EncodeXPCFrame(XPCObject::XPCError("x")), "");
}

TEST(XPCFramesTest, RoundTripThroughTheReaderFedOneByteAtATime)
{
    const std::string frame = EncodeXPCFrame(SampleXPCMessage());
    XPCFrameReader reader;
    XPCObject decoded;
    // Stops one byte short, so each step must ask for more, including those that end inside the
    // length prefix; the last byte alone completes the frame.
    for (std::size_t index = 0; index + 1 < frame.size(); ++index) {
        reader.Append(frame.data() + index, 1);
        EXPECT_EQ(reader.Next(decoded), XPCFrameReader::Result::kNeedMore);
    }
    reader.Append(frame.data() + frame.size() - 1, 1);
    ASSERT_EQ(reader.Next(decoded), XPCFrameReader::Result::kMessage);
    EXPECT_EQ(XPCDictionary::GetStringValue(decoded, "UTEventNameKey"), "Sample Script");
    EXPECT_EQ(XPCDictionary::GetInt64(decoded, "when"), -1234567890123LL);
    const XPCObject inner = XPCDictionary::GetObjectValue(decoded, "inner");
    EXPECT_TRUE(inner.IsDictionary());
    EXPECT_EQ(XPCDictionary::GetStringValue(inner, "empty"), "");
    // The finished frame has been consumed: asking again does not return it a second time.
    EXPECT_EQ(reader.Next(decoded), XPCFrameReader::Result::kNeedMore);
}

TEST(XPCFramesTest, TwoFramesInOneReadComeOutInOrder)
{
    const XPCObject first = XPCObject::XPCDictionary();
    XPCDictionary::SetStringValue(first, "n", "one");
    const XPCObject second = XPCObject::XPCDictionary();
    XPCDictionary::SetStringValue(second, "n", "two");
    const std::string bytes = EncodeXPCFrame(first) + EncodeXPCFrame(second);
    XPCFrameReader reader;
    // Both frames arrive in one Append; Next gives out one per call, and the rest stays buffered.
    reader.Append(bytes.data(), bytes.size());
    XPCObject decoded;
    ASSERT_EQ(reader.Next(decoded), XPCFrameReader::Result::kMessage);
    EXPECT_EQ(XPCDictionary::GetStringValue(decoded, "n"), "one");
    ASSERT_EQ(reader.Next(decoded), XPCFrameReader::Result::kMessage);
    EXPECT_EQ(XPCDictionary::GetStringValue(decoded, "n"), "two");
}

TEST(XPCFramesTest, MalformedFramesBreakTheStreamForGood)
{
    struct MalformedCase
    {
        const char* mWhat;
        std::string mBytes;
    };
    // Drops the four length bytes, since XPCFrameOfPayload adds a new prefix that counts the extra
    // byte.
    const std::string goodPayload = EncodeXPCFrame(SampleXPCMessage()).substr(4);
    std::string nested;
    // Builds from the inside out: each pass puts a 10-byte layer in front, holding one entry with
    // key "k" and type "d", a dictionary. The loop runs kXPCMaxNesting + 2 times, which takes the
    // depth past the limit.
    for (int depth = 0; depth <= kXPCMaxNesting + 1; ++depth)
        nested = std::string("\x00\x00\x00\x01\x00\x00\x00\x01k"
                             "d",
                             10) +
                 nested;
    // The innermost dictionary has a count of zero, so the nesting is well formed and only its
    // depth is wrong.
    nested += std::string("\x00\x00\x00\x00", 4);
    // Each explicit size keeps the zero bytes in its literal. The first case is a bare prefix
    // claiming 2147483647 bytes, which must be refused at once and not waited for. The others have
    // a true outer length and lie inside it: 65536 entries with no bytes behind them, a 65535-byte
    // key with one byte present, a 9-byte string with two.
    const std::vector<MalformedCase> cases = {
        {"a length over the limit", std::string("\x7F\xFF\xFF\xFF", 4)},
        {"an entry count beyond the bytes", XPCFrameOfPayload(std::string("\x00\x01\x00\x00", 4))},
        {"a key longer than the frame",
         XPCFrameOfPayload(std::string("\x00\x00\x00\x01\x00\x00\xFF\xFFk", 9))},
        {"an unknown type byte",
         XPCFrameOfPayload(std::string("\x00\x00\x00\x01\x00\x00\x00\x01kx\x00\x00\x00\x00", 14))},
        {"a string cut short",
         XPCFrameOfPayload(std::string("\x00\x00\x00\x01\x00\x00\x00\x01ks\x00\x00\x00\x09"
                                       "ab",
                                       16))},
        {"bytes after the dictionary", XPCFrameOfPayload(goodPayload + "!")},
        {"the same key twice",
         XPCFrameOfPayload(std::string("\x00\x00\x00\x02"
                                       "\x00\x00\x00\x01ki\x00\x00\x00\x00\x00\x00\x00\x01"
                                       "\x00\x00\x00\x01ki\x00\x00\x00\x00\x00\x00\x00\x02",
                                       32))},
        {"nesting too deep", XPCFrameOfPayload(nested)},
    };
    for (const MalformedCase& malformed : cases) {
        SCOPED_TRACE(malformed.mWhat);
        XPCFrameReader reader;
        reader.Append(malformed.mBytes.data(), malformed.mBytes.size());
        XPCObject decoded;
        EXPECT_EQ(reader.Next(decoded), XPCFrameReader::Result::kBroken);
        // A good frame after it is not read: where it starts is unknown.
        const std::string good = EncodeXPCFrame(SampleXPCMessage());
        reader.Append(good.data(), good.size());
        EXPECT_EQ(reader.Next(decoded), XPCFrameReader::Result::kBroken);
        // Neither failed call handed out a partly read dictionary.
        EXPECT_TRUE(decoded.IsNull());
    }
}

} // namespace
