/*
 * Streams a vector as a count followed by its elements, and single values under a key. The vector
 * wrapper works on the caller's own vector through a pointer, so reading replaces that vector's
 * contents. Plain binary streams hold no keys, so the tests use one stream that records the keys
 * it is given and another that reports chosen keys as missing.
 */
#include "OVStreamObjectVector.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVNamedValue.h"
#include "OVOStream.h"
#include "OVString.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

TEST(OVStreamObjectVectorTest, WritesTheCountThenNumberedElements)
{
    std::vector<std::string> texts{"a", "bc", ""};
    OVStreamObjectVector<std::string> list(&texts);
    OVMemObject memory(0, 256);
    {
        KeyRecordingOStream writer(memory);
        list.Write(writer);
        EXPECT_EQ(writer.mKeys,
                  (std::vector<std::string>{"VectorSize", "Object_1", "Object_2", "Object_3"}));
    }
    // The count 3 comes first, then a length and the bytes for each string; the empty string is a
    // length of 0 alone.
    EXPECT_EQ(BytesOf(memory), Hex("00000003 00000001 61 00000002 6263 00000000"));

    // One element more than the stream holds, so the read has to shrink the vector.
    std::vector<std::string> target{"x", "y", "z", "w"};
    OVStreamObjectVector<std::string> readList(&target);
    OVIStream reader(memory);
    readList.Read(reader);
    EXPECT_EQ(target, texts);
}

TEST(OVStreamObjectVectorTest, ObjectElementsAreFramedObjects)
{
    std::vector<LongsObject> objects{LongsObject({1}), LongsObject({2, 3})};
    OVStreamObjectVector<LongsObject> list(&objects);
    OVMemObject memory(0, 256);
    {
        OVOStream writer(memory);
        writer.WriteObject(list);
    }
    // The outer length 0x18 is 24 bytes: 4 for the count, 4 + 4 for the first object and 4 + 8 for
    // the second.
    EXPECT_EQ(BytesOf(memory), Hex("00000018 00000002 00000004 00000001"
                                   "00000008 00000002 00000003"));
    // This element holds one value, but the first element holds none after the read: old elements
    // are replaced by default ones, not reused.
    std::vector<LongsObject> target{LongsObject({9})};
    OVStreamObjectVector<LongsObject> readList(&target);
    OVIStream reader(memory);
    reader.ReadObject(readList);
    ASSERT_EQ(target.size(), 2u);
    // A default element reads as many values as the stream holds.
    EXPECT_EQ(target[0].mValues, (std::vector<std::int32_t>{}));
}

TEST(OVStreamObjectVectorTest, MissingKeysGiveAnEmptyListOrDefaultElements)
{
    OVMemObject memory(0, 256);
    Load(memory, Hex("00000002 00000001 61 00000001 62"));
    {
        KeyHidingIStream reader(memory, {"VectorSize"});
        // Without a count the list becomes empty, so the old element does not survive.
        std::vector<std::string> target{"kept?"};
        OVStreamObjectVector<std::string> list(&target);
        list.Read(reader);
        EXPECT_TRUE(target.empty());
    }
    {
        // The count of 2 is still read, so there are two elements; the hidden one keeps its
        // default value, and "b" is left unread.
        KeyHidingIStream reader(memory, {"Object_1"});
        std::vector<std::string> target;
        OVStreamObjectVector<std::string> list(&target);
        list.Read(reader);
        // The binary data of the hidden element is then read as the next one.
        EXPECT_EQ(target, (std::vector<std::string>{"", "a"}));
    }
}

TEST(OVNamedValueTest, KeyedValuesRoundTripAndMissingKeysKeepDefaults)
{
    OVMemObject memory(0, 256);
    {
        KeyRecordingOStream writer(memory);
        WriteNamedValue(writer, "Size", std::int32_t{5});
        WriteNamedValue(writer, "Visible", true);
        WriteNamedValue(writer, "Name", std::string("n"));
        // A literal must be written as a string; a pointer also converts to bool, which would give
        // 0001 instead of the length and "t".
        WriteNamedValue(writer, "Title", "t");
        WriteNamedValue(writer, "Label", OVString("l"));
        WriteNamedValue(writer, "Frame", OVGenericRect<int>(1, 2, 3, 4));
        WriteNamedValue(writer, "Code", std::uint32_t{0xA7999999u});
        LongsObject object({8});
        WriteNamedObject(writer, "Object", object);
        EXPECT_EQ(writer.mKeys, (std::vector<std::string>{"Size", "Visible", "Name", "Title",
                                                          "Label", "Frame", "Code", "Object"}));
    }
    // The bool takes two bytes. The rectangle is stored by its edges: left 1, top 2, right 1 + 3 =
    // 4, bottom 2 + 4 = 6. The object has its length of 4 in front.
    EXPECT_EQ(BytesOf(memory), Hex("00000005 0001 00000001 6E 00000001 74 00000001 6C"
                                   "00000001 00000002 00000004 00000006 A7999999"
                                   "00000004 00000008"));

    KeyHidingIStream reader(memory, {"Visible"});
    std::int32_t size = 0;
    bool visible = false;
    std::string name;
    std::string title;
    OVString label;
    OVGenericRect<int> frame;
    std::uint32_t code = 0;
    LongsObject object({0});
    EXPECT_TRUE(ReadNamedValue(reader, "Size", size));
    // A missing key returns false and changes neither the target nor the stream position.
    EXPECT_FALSE(ReadNamedValue(reader, "Visible", visible));
    EXPECT_FALSE(visible);
    // The hidden bool's two bytes stay unread, so read them off by hand.
    std::int16_t skipped = 0;
    reader.ReadInt16(skipped);
    EXPECT_TRUE(ReadNamedStdString(reader, "Name", name));
    EXPECT_TRUE(ReadNamedValue(reader, "Title", title));
    EXPECT_TRUE(ReadNamedValue(reader, "Label", label));
    EXPECT_TRUE(ReadNamedValue(reader, "Frame", frame));
    EXPECT_TRUE(ReadNamedValue(reader, "Code", code));
    EXPECT_TRUE(ReadNamedObject(reader, "Object", object));
    EXPECT_EQ(size, 5);
    EXPECT_EQ(name, "n");
    EXPECT_EQ(title, "t");
    EXPECT_EQ(label.mString, "l");
    // Reading turns the stored right and bottom edges back into width and height.
    EXPECT_EQ(frame, OVGenericRect<int>(1, 2, 3, 4));
    EXPECT_EQ(code, 0xA7999999u);
    EXPECT_EQ(object.mValues, (std::vector<std::int32_t>{8}));
}
