/*
 * Writes page format states to memory and reads them back, comparing the exact bytes. A state is
 * stored as three 32-bit words, high byte first: the kind, a reserved zero and the byte count,
 * followed by the data; an empty state stores nothing. Input of another form leaves the state as
 * it was, while a count that does not fit the data is reported as corruption. The printer config
 * at the end neither writes nor consumes a byte.
 */
#include "OVPageFormatState.h"
#include "OVPrinterConfig.h"

#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Bytes PageFormatBytesWritten(OVStreamObject& object)
{
    OVMemObject memory(0, 256);
    {
        // The writer is destroyed before the bytes are taken, so nothing it might still hold is
        // missed.
        OVOStream writer(memory);
        object.Write(writer);
    }
    return BytesOf(memory);
}

void ReadFrom(OVStreamObject& object, const Bytes& bytes)
{
    OVMemObject memory(0, 256);
    Load(memory, bytes);
    OVIStream reader(memory);
    object.Read(reader);
}

OVPageFormatState Holding(const std::string& text)
{
    OVPageFormatState state;
    state.SetData(std::vector<char>(text.begin(), text.end()));
    return state;
}

TEST(OVPageFormatStateTest, AStateWithDataIsKindReservedCountThenTheBytes)
{
    OVPageFormatState state = Holding("ABC");
    // 42919 is A7A7 in hexadecimal, the first word of the bytes below.
    EXPECT_EQ(state.GetKind(), 42919);
    EXPECT_EQ(PageFormatBytesWritten(state), Hex("0000A7A7 00000000 00000003 414243"));

    OVPageFormatState read;
    ReadFrom(read, Hex("0000A7A7 00000000 00000003 414243"));
    EXPECT_FALSE(read.IsEmpty());
    EXPECT_EQ(read.GetByteCount(), 3);
    EXPECT_EQ(read.GetData(), std::vector<char>({'A', 'B', 'C'}));
    EXPECT_EQ(PageFormatBytesWritten(read), PageFormatBytesWritten(state));
}

TEST(OVPageFormatStateTest, AnEmptyStateWritesNothing)
{
    OVPageFormatState state;
    EXPECT_TRUE(state.IsEmpty());
    EXPECT_TRUE(PageFormatBytesWritten(state).empty());
    // Setting no data counts as empty too, so not even a header with count 0 is written.
    state.SetData({});
    EXPECT_TRUE(PageFormatBytesWritten(state).empty());
}

TEST(OVPageFormatStateTest, ACopyHasItsOwnBytes)
{
    const OVPageFormatState original = Holding("XY");
    OVPageFormatState copy = original;
    // Changing the copy must not reach the original, which would happen if the two shared a
    // buffer.
    copy.SetData({'Z'});
    EXPECT_EQ(original.GetData(), std::vector<char>({'X', 'Y'}));
    EXPECT_EQ(PageFormatBytesWritten(copy), Hex("0000A7A7 00000000 00000001 5A"));
}

TEST(OVPageFormatStateTest, DataNotOfTheKindLeavesTheStateAsItWas)
{
    const struct
    {
        const char* mName;
        const char* mHex;
    } cases[] = {
        {"nothing at all", ""},
        {"another kind", "00001234 00000000 00000003 414243"},
        {"a reserved word", "0000A7A7 00000001 00000003 414243"},
        {"no bytes", "0000A7A7 00000000 00000000"},
        {"cut short after the kind", "0000A7A7 00000000"},
    };
    // Each input is read into an empty state and into one holding "Q", since only the second shows
    // that old data is kept and not cleared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        OVPageFormatState empty;
        ReadFrom(empty, Hex(c.mHex));
        EXPECT_TRUE(empty.IsEmpty());
        EXPECT_TRUE(PageFormatBytesWritten(empty).empty());

        OVPageFormatState held = Holding("Q");
        ReadFrom(held, Hex(c.mHex));
        EXPECT_EQ(held.GetData(), std::vector<char>({'Q'}));
    }
}

TEST(OVPageFormatStateTest, AnEmptyFrameInAFileReadsAsAnEmptyState)
{
    OVPageFormatState written;
    OVMemObject memory(0, 256);
    {
        OVOStream writer(memory);
        writer.WriteObject(written);
        // The number after the empty object shows that reading it stops exactly at the end of its
        // frame; otherwise 77 would not come back.
        writer.WriteLong(77);
    }
    memory.SetPosition(0);
    OVIStream reader(memory);
    OVPageFormatState read;
    reader.ReadObject(read);
    std::int32_t next = 0;
    reader.ReadLong(next);
    EXPECT_TRUE(read.IsEmpty());
    EXPECT_EQ(next, 77);
}

TEST(OVPageFormatStateTest, AByteCountBeyondTheDataIsCorruptedNotAllocated)
{
    const char* const cases[] = {
        // Two bytes promised, one there.
        "0000A7A7 00000000 00000002 41",
        // Two gigabytes promised.
        "0000A7A7 00000000 7FFFFFFF 414243",
        // A negative count.
        "0000A7A7 00000000 FFFFFFF0 414243",
    };
    // The count is signed, so FFFFFFF0 is -16, and 7FFFFFFF is 2147483647 with three bytes behind
    // it. The state must still be empty after the error.
    for (const char* hex : cases) {
        SCOPED_TRACE(hex);
        OVPageFormatState state;
        ExpectCorrupted([&] { ReadFrom(state, Hex(hex)); });
        EXPECT_TRUE(state.IsEmpty());
    }
}

TEST(OVPrinterConfigTest, ReadsAndWritesNothing)
{
    OVPrinterConfig config;
    EXPECT_TRUE(PageFormatBytesWritten(config).empty());
    OVMemObject memory(0, 256);
    // Four bytes are there to be read, so a position still at 0 shows that the config took none.
    Load(memory, Hex("01020304"));
    OVIStream reader(memory);
    config.Read(reader);
    EXPECT_EQ(reader.GetPosition(), 0);
}

} // namespace
