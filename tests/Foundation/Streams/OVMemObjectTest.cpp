/*
 * Checks a growable block of bytes that keeps a length and a current position, and then the stores
 * that let streams run over such a block or over a std::string. Writes and reads start at the
 * position and advance it. The block clamps its position to the length, while the string store
 * lets it lie beyond the end and refuses to write there.
 */
#include "OVMemObject.h"
#include "OVAssert.h"
#include "OVIStream.h"
#include "OVMemStreamIMP.h"
#include "OVOStream.h"
#include "OVStringStreamIMP.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string MemoryBlockTextOf(const OVMemObject& memory)
{
    return std::string(memory.GetData(), static_cast<std::size_t>(memory.GetLength()));
}

void Fill(OVMemObject& memory, const std::string& text)
{
    memory.Write(text.data(), static_cast<std::int32_t>(text.size()));
}

} // namespace

TEST(OVMemObjectTest, GrowsByTheStepOrByWhatOneWriteNeeds)
{
    // The arguments are the starting capacity and the growth step. A start of 0 still gives 1
    // byte, so the second byte grows the block to 1 + 256 = 257.
    OVMemObject memory(0, 256);
    EXPECT_EQ(memory.GetCapacity(), 1);
    Fill(memory, "a");
    EXPECT_EQ(memory.GetCapacity(), 1);
    Fill(memory, "b");
    EXPECT_EQ(memory.GetCapacity(), 257);
    EXPECT_EQ(MemoryBlockTextOf(memory), "ab");

    // One large write grows to exactly what it needs.
    OVMemObject big(4, 8);
    // One step would give 4 + 8 = 12 bytes, too few for 100.
    Fill(big, std::string(100, 'x'));
    EXPECT_EQ(big.GetCapacity(), 100);
    EXPECT_EQ(big.GetLength(), 100);
}

TEST(OVMemObjectTest, WritingInsideExtendsTheLengthOnlyWherePassed)
{
    OVMemObject memory(0, 256);
    Fill(memory, "ab");
    memory.SetPosition(1);
    // Three bytes from position 1 end at 4, so the length grows from 2 to 4; "b" is overwritten,
    // not moved.
    Fill(memory, "xyz");
    EXPECT_EQ(memory.GetLength(), 4);
    EXPECT_EQ(memory.GetPosition(), 4);
    EXPECT_EQ(MemoryBlockTextOf(memory), "axyz");

    memory.SetPosition(0);
    Fill(memory, "Q");
    EXPECT_EQ(memory.GetLength(), 4);
    EXPECT_EQ(MemoryBlockTextOf(memory), "Qxyz");
    memory.Write("zz", 0);
    // Writing no bytes leaves the position where the "Q" put it.
    EXPECT_EQ(memory.GetPosition(), 1);
}

TEST(OVMemObjectTest, PositionIsClampedToTheLength)
{
    OVMemObject memory(0, 256);
    Fill(memory, "abcd");
    memory.SetPosition(10);
    EXPECT_EQ(memory.GetPosition(), 4);
    EXPECT_TRUE(memory.IsAtEnd());
    // Shortening the block pulls the position back from 4 to the new end.
    memory.SetLength(2);
    EXPECT_EQ(memory.GetPosition(), 2);
    memory.SetPosition(1);
    // Truncate cuts at the position, so just the byte before it remains.
    memory.Truncate();
    EXPECT_EQ(MemoryBlockTextOf(memory), "a");
}

TEST(OVMemObjectTest, ReadStopsAtTheEnd)
{
    OVMemObject memory(0, 256);
    Fill(memory, "abcd");
    memory.SetPosition(2);
    // The dashes show which bytes Read leaves alone: of 8 requested only 2 exist, so the third is
    // still a dash.
    char buffer[8] = {'-', '-', '-', '-', '-', '-', '-', '-'};
    memory.Read(buffer, 8);
    EXPECT_EQ(std::string(buffer, 3), "cd-");
    EXPECT_EQ(memory.GetPosition(), 4);
    memory.Read(buffer, 8);
    EXPECT_EQ(memory.GetPosition(), 4);
}

TEST(OVMemObjectTest, DeleteAndInsertAtThePosition)
{
    struct Case
    {
        int position;
        int count;
        const char* expected;
    };
    // A count beyond the end is cut to what is there, so 5 from position 1 removes the same three
    // bytes as 3 does. At the end, or with a zero or negative count, nothing is removed.
    const Case deletes[] = {{1, 1, "acd"},  {1, 5, "a"},    {1, 3, "a"},
                            {4, 1, "abcd"}, {1, 0, "abcd"}, {0, -2, "abcd"}};
    for (const Case& c : deletes) {
        OVMemObject memory(0, 256);
        Fill(memory, "abcd");
        memory.SetPosition(c.position);
        memory.Delete(c.count);
        EXPECT_EQ(MemoryBlockTextOf(memory), c.expected) << c.position << " " << c.count;
        EXPECT_EQ(memory.GetPosition(), c.position);
    }

    // The small step makes the insertion grow the block as well as move "bcd" up. The position
    // ends behind the inserted bytes, at 1 + 2 = 3.
    OVMemObject memory(0, 2);
    Fill(memory, "abcd");
    memory.SetPosition(1);
    memory.Insert("xy", 2);
    EXPECT_EQ(MemoryBlockTextOf(memory), "axybcd");
    EXPECT_EQ(memory.GetPosition(), 3);
    memory.Insert("", 0);
    EXPECT_EQ(MemoryBlockTextOf(memory), "axybcd");
}

TEST(OVMemObjectTest, MemObjectStreamsAsLengthAndBytes)
{
    OVMemObject source(0, 256);
    Fill(source, "hi!");
    OVMemObject image(0, 256);
    {
        OVOStream writer(image);
        // The source's position is at its end here, yet its whole content is written.
        WriteMemObject(writer, source);
    }
    EXPECT_EQ(BytesOf(image), Hex("00000003 686921"));

    OVMemObject target(0, 256);
    Fill(target, "old contents");
    OVIStream reader(image);
    ReadMemObject(reader, target);
    EXPECT_EQ(MemoryBlockTextOf(target), "hi!");
    // Reading replaces the 12 old bytes and leaves the target at its start, ready to be read.
    EXPECT_EQ(target.GetPosition(), 0);
}

TEST(OVMemObjectTest, MemObjectWithABadStoredLengthIsCorrupt)
{
    // The stored lengths are -1, 3 with just two bytes following, and the largest positive value
    // with nothing following. A refused length must not leave the target resized.
    for (const char* hex : {"FFFFFFFF 6869", "00000003 6869", "7FFFFFFF"}) {
        OVMemObject image(0, 256);
        Load(image, Hex(hex));
        OVMemObject target(0, 256);
        OVIStream reader(image);
        ExpectCorrupted([&] { ReadMemObject(reader, target); });
        EXPECT_EQ(target.GetLength(), 0) << hex;
    }
}

TEST(OVMemObjectTest, MemoryStoreForwardsToTheMemoryObject)
{
    OVMemObject memory(0, 256);
    OVMemStreamIMP store(memory);
    store.Write("abc", 3);
    EXPECT_EQ(store.GetSize(), 3);
    // The clamping is the memory object's: 9 becomes 3.
    store.SetPosition(9);
    EXPECT_EQ(store.GetPosition(), 3);
    store.SetSize(5);
    EXPECT_EQ(memory.GetLength(), 5);
    store.SetPosition(1);
    char buffer[2] = {};
    store.Read(buffer, 2);
    EXPECT_EQ(std::string(buffer, 2), "bc");
}

TEST(OVMemObjectTest, StringStoreOverwritesAndExtends)
{
    std::string text = "abcd";
    OVStringStreamIMP store(text);
    EXPECT_EQ(store.GetPosition(), 0);
    store.SetPosition(2);
    // Two of the three bytes overwrite "cd" and the third extends the string.
    store.Write("XYZ", 3);
    EXPECT_EQ(text, "abXYZ");
    EXPECT_EQ(store.GetPosition(), 5);

    store.SetPosition(1);
    char buffer[8] = {};
    // From position 1 only 4 of the 8 bytes exist, and the position stops at the end.
    store.Read(buffer, 8);
    EXPECT_EQ(std::string(buffer, 4), "bXYZ");
    EXPECT_EQ(store.GetPosition(), 5);

    store.SetSize(7);
    EXPECT_EQ(text, std::string("abXYZ\0\0", 7));
    // The position is its own and is not clamped; writing from beyond the
    // end is refused.
    store.SetPosition(20);
    EXPECT_EQ(store.GetPosition(), 20);
    store.Read(buffer, 2);
    EXPECT_EQ(store.GetPosition(), 20);
    EXPECT_THROW(store.Write("q", 1), OVAssert);
    EXPECT_EQ(text.size(), 7u);
}

TEST(OVMemObjectTest, StreamsWorkOverAStringStore)
{
    std::string text = "left over";
    OVStringStreamIMP store(text);
    {
        OVOStream writer(&store);
        writer.WriteLong(7).WriteStdString("ok");
    }
    // The explicit length of 10 is needed because the literal contains zero bytes, at which a
    // plain C string would end.
    EXPECT_EQ(text, std::string("\0\0\0\x07\0\0\0\x02ok", 10));
    OVIStream reader(&store);
    std::int32_t value = 0;
    std::string word;
    reader.ReadLong(value).ReadStdString(word);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(word, "ok");
}

TEST(OVMemObjectTest, AStoreWithoutReadOrWriteRefusesThem)
{
    // It overrides position and size but neither Read nor Write, so the calls below reach the base
    // class versions, which assert.
    class SizeOnlyStore : public OVStreamIMP
    {
    public:
        std::int32_t GetPosition() const override { return 0; }
        void SetPosition(std::int32_t) override {}
        std::int32_t GetSize() const override { return 0; }
        void SetSize(std::int32_t) override {}
    };
    SizeOnlyStore store;
    char byte = 0;
    EXPECT_THROW(store.Read(&byte, 1), OVAssert);
    EXPECT_THROW(store.Write(&byte, 1), OVAssert);
}
