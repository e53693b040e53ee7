/*
 * Pins the byte layout that the stream classes write and how they read it back, by comparing
 * memory blocks with hex text. Plain streams carry bare values and objects framed by a length
 * word. Data streams add a signature, a head link, and a link and tag word before an object's
 * length, so tagged objects can be found without reading in order. Tests write into an OVMemObject
 * and compare its bytes, or load hand-made bytes and read them. Later ones feed in damaged,
 * oversized and short data, separating what is refused from what reads as defaults.
 */
#include "OVFourCharCode.h"
#include "OVIDataStream.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVOStream.h"
#include "OVStreamCopy.h"
#include "OVStreamObjectVector.h"
#include "OVString.h"
#include "OVTestApp.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

namespace {

// The four characters are stored in order, high byte first, so eLEM appears in the expected bytes
// as 654C454D and mCRO as 6D43524F.
const std::int32_t kElem = OVFourCharCode("eLEM").GetCode();
const std::int32_t kMcro = OVFourCharCode("mCRO").GetCode();

} // namespace

// The data streams take their signature words from the application object.
class OVDataStreamTest : public ::testing::Test
{
protected:
    // Built with the fixture before the test body runs and destroyed after it, so streams local to
    // a test stay within its lifetime.
    std::unique_ptr<OVTestApp> mApp = std::make_unique<OVTestApp>();
};

namespace {

// An object holding one other object.
class HolderObject : public OVStreamObject
{
public:
    // Takes the outer tag separately. The inner object is copied with the tag it already carries,
    // so the two can differ, as the nested chain test needs.
    HolderObject(LongsObject inner, std::int32_t objectID) : OVStreamObject(objectID), mInner(inner)
    {}
    // Goes through ReadObject so that the inner object has its own frame inside the outer one. In
    // a data stream it also has its own link and tag words.
    void Read(OVIStream& stream) override { stream.ReadObject(mInner); }
    void Write(OVOStream& stream) override { stream.WriteObject(mInner); }
    LongsObject mInner;
};

// Holds one length-prefixed string, so a test can set the string's length against the length of
// the frame around it.
class StringObject : public OVStreamObject
{
public:
    void Read(OVIStream& stream) override { stream.ReadStdString(mText); }
    void Write(OVOStream& stream) override { stream.WriteStdString(mText); }
    std::string mText = "unset";
};

// Expected image for objects 1 (eLEM), 2 (untagged) and 3 (mCRO). Each record is link, tag, length
// and one value, 16 bytes, so they start at 8, 24 and 40. The head link is 8 and the first record
// links to 0x28, which is 40, passing over the untagged record, whose link and tag are both -1.
// The last link is -1 and ends the chain.
Bytes TwoTaggedAndOneUntagged()
{
    return Hex("A7A7A7A7 00000008"
               "00000028 654C454D 00000004 00000001"
               "FFFFFFFF FFFFFFFF 00000004 00000002"
               "FFFFFFFF 6D43524F 00000004 00000003");
}

} // namespace

// Each row writes into a fresh memory block and the whole content is compared, so an extra byte
// fails as well as a wrong one. Integers are stored high byte first and a bool takes two bytes.
// Floats are stored low byte first: 1.0f is 3F800000 and comes out as 0000803F. Changing an
// expected value here means changing the stored format.
TEST(OVStreamEncodingTest, ValuesHaveTheirFixedBinaryForm)
{
    struct Case
    {
        const char* name;
        std::function<void(OVOStream&)> write;
        const char* hex;
    };
    const Case cases[] = {
        {"long 1", [](OVOStream& s) { s.WriteLong(1); }, "00000001"},
        {"int -2", [](OVOStream& s) { s.WriteInt(-2); }, "FFFFFFFE"},
        {"int16 -2", [](OVOStream& s) { s.WriteInt16(-2); }, "FFFE"},
        {"int8 -1", [](OVOStream& s) { s.WriteInt8(-1); }, "FF"},
        {"bool true", [](OVOStream& s) { s.WriteBool(true); }, "0001"},
        {"bool false", [](OVOStream& s) { s.WriteBool(false); }, "0000"},
        {"unsigned", [](OVOStream& s) { s.WriteUnsigned(0xA7999999u); }, "A7999999"},
        {"float 1", [](OVOStream& s) { s.WriteFloat(1.0f); }, "0000803F"},
        {"float -2.5", [](OVOStream& s) { s.WriteFloat(-2.5f); }, "000020C0"},
        {"std::string", [](OVOStream& s) { s.WriteStdString("ab"); }, "00000002 6162"},
        {"empty string", [](OVOStream& s) { s.WriteStdString(""); }, "00000000"},
        {"OVString", [](OVOStream& s) { s.WriteString(OVString("xyz")); }, "00000003 78797A"},
        {"C string", [](OVOStream& s) { s.WriteCString("q"); }, "00000001 71"},
        {"string vector",
         [](OVOStream& s) {
             // The count comes first, then each item with its own length, so the empty second item
             // still takes four bytes.
             s.WriteStdStringVector({"a", ""});
         },
         "00000002 00000001 61 00000000"},
        {"OVString vector", [](OVOStream& s) { s.WriteStringVector({OVString("b")}); },
         "00000001 00000001 62"},
        {"point",
         [](OVOStream& s) {
             s.WritePoint({3, -1});
         },
         "00000003 FFFFFFFF"},
        {"rect as left top right bottom",
         [](OVOStream& s) {
             // The rectangle is given as left, top, width and height but stored by its edges: 1 +
             // 10 gives right 0x0B and 2 + 20 gives bottom 0x16.
             s.WriteRect({1, 2, 10, 20});
         },
         "00000001 00000002 0000000B 00000016"},
        {"dimension",
         [](OVOStream& s) {
             s.WriteDimension({640, 480});
         },
         "00000280 000001E0"},
        {"range",
         [](OVOStream& s) {
             s.WriteRange({5, 9});
         },
         "00000005 00000009"},
        {"bytes", [](OVOStream& s) { s.WriteBytes("\x01\x02", 2); }, "0102"},
        {"object framed by its length",
         [](OVOStream& s) {
             // A plain stream puts just the body length in front, here 4 for one long, without the
             // link and tag words of a data stream.
             LongsObject object({5});
             s.WriteObject(object);
         },
         "00000004 00000005"},
        {"empty object",
         [](OVOStream& s) {
             // A length of 0 means present but empty. It differs from -1, which marks an absent
             // object.
             LongsObject object;
             s.WriteObject(object);
         },
         "00000000"},
    };
    for (const Case& c : cases) {
        OVMemObject memory(0, 256);
        OVOStream writer(memory);
        c.write(writer);
        EXPECT_EQ(BytesOf(memory), Hex(c.hex)) << c.name;
    }
}

// Nothing in the data marks a value's type or size, so the reads must follow the order of the
// loaded bytes exactly.
TEST(OVStreamEncodingTest, ValuesReadBackFromTheirBinaryForm)
{
    OVMemObject memory(0, 256);
    // The bool is stored as 0002 to show that reading does not insist on 1. The edges 1, 2, 11 and
    // 22 must turn back into a rectangle of width 10 and height 20.
    Load(memory, Hex("FF FFFE 00000001 0002 000020C0 00000002 6162"
                     "00000001 00000002 0000000B 00000016 00000280 000001E0 00000005 00000009"
                     "FFFFFFFD 00000007"));
    OVIStream reader(memory);
    std::int8_t int8 = 0;
    std::int16_t int16 = 0;
    std::int32_t int32 = 0;
    bool flag = false;
    float number = 0;
    std::string text;
    OVGenericRect<int> rect;
    OVGenericDimension<int> dimension;
    OVGenericRange<int> range;
    OVGenericPoint<int> point;
    reader.ReadInt8(int8).ReadInt16(int16).ReadLong(int32).ReadBool(flag).ReadFloat(number);
    reader.ReadStdString(text).ReadRect(rect).ReadDimension(dimension).ReadRange(range);
    reader.ReadPoint(point);
    EXPECT_EQ(int8, -1);
    EXPECT_EQ(int16, -2);
    EXPECT_EQ(int32, 1);
    EXPECT_TRUE(flag); // any non-zero value
    EXPECT_EQ(number, -2.5f);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(rect, OVGenericRect<int>(1, 2, 10, 20));
    EXPECT_EQ(dimension, OVGenericDimension<int>(640, 480));
    EXPECT_EQ(range, OVGenericRange<int>(5, 9));
    EXPECT_EQ(point, OVGenericPoint<int>(-3, 7));
    EXPECT_TRUE(reader.IsAtEnd());
    // Reaching the end is enough to make the stream not good, even though no read has come up
    // short yet.
    EXPECT_FALSE(reader.IsGood());

    // At the end every read leaves its target alone.
    reader.ReadLong(int32).ReadStdString(text).ReadRect(rect);
    EXPECT_EQ(int32, 1);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(rect, OVGenericRect<int>(1, 2, 10, 20));
}

// The data is four length words without characters. Zero empties a std::string but leaves an
// OVString unchanged, so a caller that needs the OVString cleared must do that before reading. A
// length of -1 leaves both kinds alone and takes up only its own four bytes.
TEST(OVStreamEncodingTest, EmptyAndNegativeStringLengths)
{
    OVMemObject memory(0, 256);
    Load(memory, Hex("00000000 00000000 FFFFFFFF FFFFFFFF"));
    OVIStream reader(memory);
    std::string stdText = "before";
    OVString text("before");
    reader.ReadStdString(stdText); // empty std::string reads empty
    EXPECT_EQ(stdText, "");
    reader.ReadString(text); // empty OVString keeps the target
    EXPECT_EQ(text.mString, "before");
    stdText = "kept";
    reader.ReadStdString(stdText).ReadString(text);
    EXPECT_EQ(stdText, "kept");
    EXPECT_EQ(text.mString, "before");
    EXPECT_TRUE(reader.IsAtEnd());
}

// Items are added behind those already in the vector, so a caller that wants just the stored ones
// must clear it first. An empty item in an OVString vector becomes a new empty entry, whereas a
// single ReadString would keep the target's old text.
TEST(OVStreamEncodingTest, StringVectorsAppendAndReadEmptyItemsAsEmpty)
{
    OVMemObject memory(0, 256);
    // Three vectors follow each other: a count of 3 with "ab", an empty item and "c"; a count of 2
    // with "x" and an empty item; and a count of -1.
    Load(memory, Hex("00000003 00000002 6162 00000000 00000001 63"
                     "00000002 00000001 78 00000000"
                     "FFFFFFFF"));
    OVIStream reader(memory);
    std::vector<OVString> texts{OVString("old")};
    reader.ReadStringVector(texts);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].mString, "old");
    EXPECT_EQ(texts[1].mString, "ab");
    EXPECT_EQ(texts[2].mString, "");
    EXPECT_EQ(texts[3].mString, "c");

    std::vector<std::string> stdTexts{"old"};
    reader.ReadStdStringVector(stdTexts);
    EXPECT_EQ(stdTexts, (std::vector<std::string>{"old", "x", ""}));
    // A negative count reads nothing more.
    reader.ReadStdStringVector(stdTexts);
    EXPECT_EQ(stdTexts.size(), 3u);
}

// The length word lets objects with more or fewer fields share a stream. ReadObject leaves the
// position at the end of the frame even if the object read less, and a read that starts at that
// end changes nothing. A value that starts inside the frame and crosses its end is refused
// instead, as CorruptDataIsRefused shows.
TEST(OVStreamEncodingTest, ObjectReadsStopAtTheirFrame)
{
    OVMemObject memory(0, 256);
    {
        OVOStream writer(memory);
        LongsObject newer({1, 2, 3});
        LongsObject older({4});
        writer.WriteObject(newer).WriteObject(older).WriteLong(99);
    }
    EXPECT_EQ(BytesOf(memory), Hex("0000000C 00000001 00000002 00000003"
                                   "00000004 00000004 00000063"));
    OVIStream reader(memory);
    LongsObject first({0});
    first.mReadCount = 1; // an older reader: the rest is skipped
    reader.ReadObject(first);
    EXPECT_EQ(first.mValues, (std::vector<std::int32_t>{1}));
    // Four bytes of length plus twelve of body, so the two unread longs were skipped.
    EXPECT_EQ(reader.GetPosition(), 16);
    LongsObject second;
    second.mReadCount = 3; // a newer reader: missing fields keep defaults
    reader.ReadObject(second);
    // Only one long fits in this frame. The other two stay at -7 instead of taking the 99 that
    // follows, which is still there for the next read.
    EXPECT_EQ(second.mValues, (std::vector<std::int32_t>{4, -7, -7}));
    std::int32_t after = 0;
    reader.ReadLong(after);
    EXPECT_EQ(after, 99);
}

// A length of -1 marks an object that was not stored. Only the length word is consumed, so the
// next long comes from directly behind it.
TEST(OVStreamEncodingTest, AnAbsentObjectKeepsItsState)
{
    OVMemObject memory(0, 256);
    Load(memory, Hex("FFFFFFFF 00000005"));
    OVIStream reader(memory);
    LongsObject object({42});
    reader.ReadObject(object);
    EXPECT_EQ(object.mValues, (std::vector<std::int32_t>{42}));
    std::int32_t next = 0;
    reader.ReadLong(next);
    EXPECT_EQ(next, 5);
    // At the end of the store an object is absent too.
    reader.ReadObject(object);
    EXPECT_EQ(object.mValues, (std::vector<std::int32_t>{42}));
}

// The three copies treat length words differently. CopyBlockTo reads a length and passes on only
// the bytes it counts, CopyBlockFrom writes a length in front of what it takes, and CopyStream
// moves bytes without adding or removing one.
TEST(OVStreamEncodingTest, BlocksCopyBetweenStreams)
{
    OVMemObject source(0, 256);
    Load(source, Hex("00000003 414243 00000009"));
    OVMemObject target(0, 256);
    {
        OVIStream reader(source);
        OVOStream writer(target);
        reader.CopyBlockTo(writer);
        // The length word and three bytes are consumed; the trailing 00000009 is not part of the
        // block.
        EXPECT_EQ(reader.GetPosition(), 7);
    }
    EXPECT_EQ(BytesOf(target), Hex("414243"));

    OVMemObject framed(0, 256);
    {
        OVIStream reader(source);
        OVOStream writer(framed);
        // This reader is new and stands at the start, so the block is the whole source. Its 4 + 3
        // + 4 bytes give the length 0x0B, and the source's own length word is copied as ordinary
        // data.
        writer.CopyBlockFrom(reader);
    }
    EXPECT_EQ(BytesOf(framed), Hex("0000000B 00000003 414243 00000009"));

    // A large whole-stream copy crosses the copy buffer several times.
    OVMemObject big(0, 256);
    // The cast keeps the low eight bits, and because 7 is odd the pattern repeats only after 256
    // bytes. A chunk shifted by anything but a multiple of 256 therefore shows up in the
    // comparison.
    Bytes pattern;
    for (int i = 0; i < 5000; ++i)
        pattern.push_back(static_cast<unsigned char>(i * 7));
    Load(big, pattern);
    OVMemObject copy(0, 256);
    {
        OVIStream reader(big);
        OVOStream writer(copy);
        // The copy must still hold all 5000 bytes, so CopyStream begins at the start of the source
        // and not at the reader's position.
        reader.SetPosition(100);
        CopyStream(reader, writer);
    }
    EXPECT_EQ(BytesOf(copy), pattern);
}

// Opening a writer discards the five bytes already in the memory block. Writing inside existing
// data overwrites it without changing the size: the int16 at offset 2 turns 00000001 into 0000FFFF
// and the size stays 8.
TEST(OVStreamEncodingTest, WriterStartsEmptyAndGrowsOnlyPastItsEnd)
{
    OVMemObject memory(0, 256);
    Load(memory, Hex("0102030405"));
    OVOStream writer(memory);
    EXPECT_EQ(writer.GetSize(), 0);
    writer.WriteLong(1).WriteLong(2);
    writer.SetPosition(2);
    writer.WriteInt16(-1);
    EXPECT_EQ(writer.GetSize(), 8);
    EXPECT_EQ(BytesOf(memory), Hex("0000FFFF 00000002"));
    // On a writer this is more than a seek, because it empties the memory block. SetPosition, used
    // above, goes back and keeps the data.
    writer.Rewind();
    EXPECT_EQ(memory.GetLength(), 0);
}

// Without a tagged object the head link stays -1. The record still has its link and tag words,
// both -1, before the length 4 and the value.
TEST_F(OVDataStreamTest, OneUntaggedObject)
{
    OVMemObject memory(0, 256);
    {
        OVODataStream writer(memory);
        LongsObject object({5});
        writer.WriteObject(object);
    }
    EXPECT_EQ(BytesOf(memory), Hex("A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 00000004 00000005"));

    OVIDataStream reader(memory);
    // Opening the reader consumes the signature and the head link, so the first ReadObject begins
    // at the first record.
    EXPECT_EQ(reader.GetPosition(), 8);
    LongsObject object({0});
    reader.ReadObject(object);
    EXPECT_EQ(object.mValues, (std::vector<std::int32_t>{5}));
    EXPECT_TRUE(reader.IsAtEnd());
}

// A record's link cannot be known until the next tagged object is written, so the first link, 40,
// has to be filled in after the middle object has gone out.
TEST_F(OVDataStreamTest, TaggedObjectsAreChainedPastUntaggedOnes)
{
    OVMemObject memory(0, 256);
    {
        OVODataStream writer(memory);
        LongsObject first({1}, kElem);
        LongsObject middle({2});
        LongsObject last({3}, kMcro);
        writer.WriteObject(first).WriteObject(middle).WriteObject(last);
    }
    EXPECT_EQ(BytesOf(memory), TwoTaggedAndOneUntagged());

    OVIDataStream reader(memory);
    LongsObject found({0});
    // The later record is asked for first on purpose. A search starts from the head link and not
    // from the current position, otherwise the eLEM record would not be found afterwards.
    EXPECT_TRUE(reader.ReadObjectWithID(found, kMcro));
    EXPECT_EQ(found.mValues, (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(reader.ReadObjectWithID(found, kElem));
    EXPECT_EQ(found.mValues, (std::vector<std::int32_t>{1}));
    EXPECT_FALSE(reader.ReadObjectWithID(found, OVFourCharCode("none").GetCode()));
    // Reading does not set the tag.
    EXPECT_EQ(found.GetObjectID(), -1);

    // Read in order, the link and tag words are skipped.
    reader.Rewind();
    for (std::int32_t expected : {1, 2, 3}) {
        reader.ReadObject(found);
        EXPECT_EQ(found.mValues, (std::vector<std::int32_t>{expected}));
    }
}

// An object written inside another joins the same chain, so it can be found without reading its
// holder. The outer record starts at 8 and its 12-byte header ends at 20, where the inner record
// begins, hence the link 0x14. The outer length 0x10 is the inner header of 12 bytes plus one
// long.
TEST_F(OVDataStreamTest, NestedTaggedObjectsJoinTheChain)
{
    OVMemObject memory(0, 256);
    {
        OVODataStream writer(memory);
        HolderObject outer(LongsObject({9}, kMcro), kElem);
        writer.WriteObject(outer);
    }
    EXPECT_EQ(BytesOf(memory), Hex("A7A7A7A7 00000008"
                                   "00000014 654C454D 00000010"
                                   "FFFFFFFF 6D43524F 00000004 00000009"));
    OVIDataStream reader(memory);
    LongsObject inner({0});
    EXPECT_TRUE(reader.ReadObjectWithID(inner, kMcro));
    EXPECT_EQ(inner.mValues, (std::vector<std::int32_t>{9}));
}

// RewindAlternate drops what was written, so the long 1 is gone, and starts again with the other
// signature and an empty head link. HasSignature accepts both signatures, so only
// HasAlternateSignature tells them apart.
TEST_F(OVDataStreamTest, SecureDocumentsStartWithTheSecureSignature)
{
    OVMemObject memory(0, 256);
    {
        OVODataStream writer(memory);
        writer.WriteLong(1);
        writer.RewindAlternate();
        writer.WriteLong(2);
    }
    EXPECT_EQ(BytesOf(memory), Hex("A7999999 FFFFFFFF 00000002"));
    OVIDataStream reader(memory);
    EXPECT_TRUE(reader.HasSignature());
    EXPECT_TRUE(reader.HasAlternateSignature());
    EXPECT_EQ(reader.GetPosition(), 8);

    OVMemObject plain(0, 256);
    Load(plain, Hex("A7A7A7A7 FFFFFFFF"));
    OVIDataStream plainReader(plain);
    EXPECT_TRUE(plainReader.HasSignature());
    EXPECT_FALSE(plainReader.HasAlternateSignature());
}

// A successful search leaves the position behind the signature and head link, at 8 or 136. A
// failed one leaves it at 8 in the rows long enough to hold that header, and at 0 in the shorter
// ones.
TEST_F(OVDataStreamTest, FindSignatureLooksAtTheStartAndAfterAPrefix)
{
    // Places the header in a zeroed block and cuts it off at the block's end, so offset 128 in 130
    // bytes leaves just two signature bytes.
    auto withSignatureAt = [](std::size_t offset, std::size_t size) {
        Bytes bytes(size, 0);
        const Bytes signature = Hex("A7A7A7A7 FFFFFFFF");
        for (std::size_t i = 0; i < signature.size() && offset + i < size; ++i)
            bytes[offset + i] = signature[i];
        return bytes;
    };
    struct Case
    {
        const char* name;
        Bytes bytes;
        bool found;
        std::int32_t position;
    };
    const Case cases[] = {
        {"at the start", withSignatureAt(0, 20), true, 8},
        {"after a 128-byte prefix", withSignatureAt(128, 140), true, 136},
        {"none in 140 bytes", Bytes(140, 0), false, 8},
        {"128 bytes are not searched past the prefix", Bytes(128, 0), false, 8},
        {"too short for a word after the prefix", withSignatureAt(128, 130), false, 8},
        {"three bytes", Hex("A7A7A7"), false, 0},
        {"empty", Bytes(), false, 0},
    };
    for (const Case& c : cases) {
        OVMemObject memory(0, 256);
        Load(memory, c.bytes);
        OVIDataStream reader(memory);
        EXPECT_EQ(reader.FindSignature(), c.found) << c.name;
        EXPECT_EQ(reader.GetPosition(), c.position) << c.name;
        // HasSignature describes the start of the store, so it stays false when the signature was
        // found at 128.
        EXPECT_EQ(reader.HasSignature(), c.found && c.position == 8) << c.name;
    }
}

// After the search the stream stands at 136, so ReadObject can follow directly. The assertion ends
// the test if the search fails, because a read from elsewhere would take prefix bytes for a
// record.
TEST_F(OVDataStreamTest, ObjectFoundAfterAPrefixReadsItsRecord)
{
    Bytes bytes(128, 0x20);
    const Bytes data = Hex("A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 00000004 0000002A");
    bytes.insert(bytes.end(), data.begin(), data.end());
    OVMemObject memory(0, 256);
    Load(memory, bytes);
    OVIDataStream reader(memory);
    ASSERT_TRUE(reader.FindSignature());
    LongsObject object({0});
    reader.ReadObject(object);
    EXPECT_EQ(object.mValues, (std::vector<std::int32_t>{42}));
}

// Every stored length, count and link is checked before it is used: a bad
// one is "Corrupted file", never a read past the store, a step backwards or
// a huge allocation.
TEST_F(OVDataStreamTest, CorruptDataIsRefused)
{
    struct Case
    {
        const char* name;
        const char* hex;
        std::function<void(OVIDataStream&)> read;
    };
    // The four readers reach different checks: readLongs the record and its frame, readHolder a
    // frame within a frame, readString a length inside a frame, and findElem the links.
    auto readLongs = [](OVIDataStream& s) {
        LongsObject object({0});
        s.ReadObject(object);
    };
    auto readHolder = [](OVIDataStream& s) {
        HolderObject object(LongsObject({0}), -1);
        s.ReadObject(object);
    };
    auto readString = [](OVIDataStream& s) {
        StringObject object;
        s.ReadObject(object);
    };
    // A link must lead forward, past the header of the record that holds it, so from the record at
    // 8 neither 8 nor 12 is accepted. Without that rule the chain 8, 20, 8 would go round forever.
    // The target must also have room for a whole header: offset 16 in a 20-byte store leaves only
    // four of twelve bytes.
    auto findElem = [](OVIDataStream& s) {
        LongsObject object({0});
        s.ReadObjectWithID(object, kElem);
    };
    // A frame is a tighter limit than the store. In the inner frame row the outer body covers
    // offsets 20 to 36 and the inner body would run from 32 to 40; the store ends at 48, so a
    // check against the store alone would let it through. The string row works alike, with a
    // length of 4 and two bytes left in its frame.
    const Case cases[] = {
        {"truncated record header", "A7A7A7A7 FFFFFFFF FFFFFFFF FF", readLongs},
        {"truncated body", "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 00000004 0000", readLongs},
        {"frame length below -1", "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFE 00000005",
         readLongs},
        {"most negative frame length", "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 80000000", readLongs},
        {"frame past the store", "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 00000010 00000005",
         readLongs},
        {"huge frame", "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 7FFFFFFF 00000005", readLongs},
        {"inner frame past the outer frame",
         "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 00000010"
         "FFFFFFFF FFFFFFFF 00000008 00000001"
         "FFFFFFFF FFFFFFFF 00000000",
         readHolder},
        {"value across the frame end", "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 00000002 00000005",
         readLongs},
        {"string past its frame but inside the store",
         "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 00000006 00000004 6162"
         "FFFFFFFF FFFFFFFF 00000000",
         readString},
        {"string longer than the store",
         "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 00000008 7FFFFFFF 6162", readString},
        {"head link backwards", "A7A7A7A7 00000004 FFFFFFFF 654C454D 00000000", findElem},
        {"head link at the start", "A7A7A7A7 00000000 FFFFFFFF 654C454D 00000000", findElem},
        {"head link negative", "A7A7A7A7 FFFFFFF0 FFFFFFFF 654C454D 00000000", findElem},
        {"head link past the store", "A7A7A7A7 00001000 FFFFFFFF 654C454D 00000000", findElem},
        {"head link to a partial record", "A7A7A7A7 00000010 FFFFFFFF 654C454D 00000000", findElem},
        {"link at its own record", "A7A7A7A7 00000008 00000008 6D43524F 00000000", findElem},
        {"link inside its own record header",
         "A7A7A7A7 00000008 0000000C 6D43524F 00000000 00000000 00000000", findElem},
        {"link back to an earlier record",
         "A7A7A7A7 00000008 00000014 6D43524F 00000000"
         "00000008 6D43524F 00000000",
         findElem},
        {"link past the store", "A7A7A7A7 00000008 7FFFFFFF 6D43524F 00000000", findElem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVMemObject memory(0, 256);
        Load(memory, Hex(c.hex));
        OVIDataStream reader(memory);
        // The reader is built outside the checked call, so opening damaged data must succeed and
        // the refusal has to come from the read.
        ExpectCorrupted([&] { c.read(reader); });
        EXPECT_LE(reader.GetPosition(), reader.GetSize());
    }
}

// A count is weighed against the bytes that remain. A string needs at least its four-byte length,
// so three items need 12 bytes and the eight present are too few, although they would read as two
// valid empty strings.
TEST_F(OVDataStreamTest, AbsurdCountsAreRefusedBeforeAnyAllocation)
{
    struct Case
    {
        const char* name;
        const char* hex;
        std::function<void(OVIStream&)> read;
    };
    const Case cases[] = {
        {"string vector count", "7FFFFFFF 00000000",
         [](OVIStream& s) {
             std::vector<std::string> v;
             s.ReadStdStringVector(v);
         }},
        {"OVString vector count", "7FFFFFFF 00000000",
         [](OVIStream& s) {
             std::vector<OVString> v;
             s.ReadStringVector(v);
         }},
        {"three items in eight bytes", "00000003 00000000 00000000",
         [](OVIStream& s) {
             std::vector<std::string> v;
             s.ReadStdStringVector(v);
         }},
        {"object list count", "0000000C 7FFFFFFF 00000000 00000000",
         [](OVIStream& s) {
             // The frame length 12 is correct, covering the count and eight more bytes, so it is
             // the count inside the frame that must be refused.
             std::vector<LongsObject> v;
             OVStreamObjectVector<LongsObject> list(&v);
             s.ReadObject(list);
         }},
        {"block length", "7FFFFFFF 00",
         [](OVIStream& s) {
             OVMemObject sink(0, 256);
             OVOStream writer(sink);
             s.CopyBlockTo(writer);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVMemObject memory(0, 256);
        Load(memory, Hex(c.hex));
        OVIStream reader(memory);
        ExpectCorrupted([&] { c.read(reader); });
    }
}

// Data that stops between two words is not treated as damage: the object keeps its values and a
// search by tag returns false. The truncated record header in CorruptDataIsRefused ends one byte
// into a word and is refused.
TEST_F(OVDataStreamTest, ShortAndForeignDataReadsAsDefaults)
{
    struct Case
    {
        const char* name;
        const char* hex;
    };
    const Case cases[] = {
        {"empty", ""},
        {"signature only", "A7A7A7A7"},
        {"header only", "A7A7A7A7 FFFFFFFF"},
        {"absent object", "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF"},
        {"link and tag only", "A7A7A7A7 FFFFFFFF FFFFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVMemObject memory(0, 256);
        Load(memory, Hex(c.hex));
        OVIDataStream reader(memory);
        LongsObject object({11});
        EXPECT_NO_THROW(reader.ReadObject(object));
        EXPECT_EQ(object.mValues, (std::vector<std::int32_t>{11}));
        EXPECT_FALSE(reader.ReadObjectWithID(object, kElem));
    }
}

// Writes a small document the way a saved file is made, checks its layout
// word by word, and reads it back from a file.
TEST_F(OVDataStreamTest, SavedImageProbe)
{
    OVMemObject memory(0, 256);
    {
        OVODataStream writer(memory);
        LongsObject first({10, 11}, kElem);
        LongsObject middle({20});
        LongsObject last({30}, kMcro);
        writer.WriteObject(first).WriteObject(middle).WriteObject(last);
    }
    const Bytes image = BytesOf(memory);
    // Builds a word high byte first without the stream classes, so the layout is checked
    // independently of the reader. The bytes are widened to unsigned before the shift, because
    // 0xA7 shifted by 24 would not fit a signed int.
    auto wordAt = [&](std::size_t offset) {
        return static_cast<std::int32_t>(
            (std::uint32_t{image.at(offset)} << 24) | (std::uint32_t{image.at(offset + 1)} << 16) |
            (std::uint32_t{image.at(offset + 2)} << 8) | std::uint32_t{image.at(offset + 3)});
    };
    EXPECT_EQ(static_cast<std::uint32_t>(wordAt(0)), 0xA7A7A7A7u);
    // Links count from the start of the store, signature included, so they serve directly as
    // offsets into the image.
    const std::int32_t firstRecord = wordAt(4);
    EXPECT_EQ(firstRecord, 8);
    EXPECT_EQ(wordAt(firstRecord + 4), kElem);
    const std::int32_t secondRecord = wordAt(firstRecord);
    // The first record (12 + 8 bytes) and the untagged one (12 + 4) lie between.
    EXPECT_EQ(secondRecord, 8 + 20 + 16);
    EXPECT_EQ(wordAt(secondRecord + 4), kMcro);
    EXPECT_EQ(wordAt(secondRecord), -1);
    EXPECT_EQ(wordAt(28), -1); // the untagged record's link
    EXPECT_EQ(wordAt(32), -1); // and its tag

    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "OVDataStreamTest-probe.ovr";
    {
        // Binary mode matters because the value 10 is stored as 0000000A, and text mode may expand
        // that last byte to two on some platforms. The inner scope closes the file, so its content
        // is flushed before it is opened again.
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
    }
    std::ifstream file(path, std::ios::binary);
    // Takes the raw characters. An istream_iterator would skip whitespace bytes such as 0x0A.
    const Bytes fromFile{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(fromFile, image);
    std::filesystem::remove(path);

    OVMemObject loaded(0, 256);
    Load(loaded, fromFile);
    OVIDataStream reader(loaded);
    ASSERT_TRUE(reader.HasSignature());
    LongsObject found({0});
    // This object was saved with 10 and 11 but only one value is read. The 11 left over does not
    // disturb the next search, which follows links.
    EXPECT_TRUE(reader.ReadObjectWithID(found, kElem));
    EXPECT_EQ(found.mValues, (std::vector<std::int32_t>{10}));
    found.mReadCount = 1;
    EXPECT_TRUE(reader.ReadObjectWithID(found, kMcro));
    EXPECT_EQ(found.mValues, (std::vector<std::int32_t>{30}));
}
