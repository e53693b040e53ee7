/*
 * Checks the procedures that move data between a caller's buffer and either a memory ref or a
 * file. A verb selects what the data pointer means, such as raw bytes, another memory ref, a size
 * or a cut, while position and length are passed by address so that a transfer can advance the
 * position. Tests therefore often carry the position from one call into the next. Each test
 * disposes its refs before the fixture shuts the memory globals down.
 */
#include "QuireTransfer.h"

#include "QuireFailure.h"
#include "QuireMemory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class QuireTransferTest : public ::testing::Test
{
protected:
    QuireTransferTest() { EXPECT_EQ(quire_init_memory_globals(&mMemory, 0), 0); }
    ~QuireTransferTest() override { quire_shutdown_memory(&mMemory); }

    // Uses records of one byte, so the record count equals the length of the text.
    quire_memory_ref Bytes(const std::string& text)
    {
        return quire_new_memory_from_bytes(&mMemory, text.data(), 1,
                                           static_cast<std::int32_t>(text.size()));
    }

    static std::string Text(quire_memory_ref ref)
    {
        const auto* data = reinterpret_cast<const char*>(quire_memory_data(ref));
        return {data, data + quire_get_memory_byte_size(ref)};
    }

    quire_memory_globals mMemory{};
};

// From position 4 just "ef" is left, so the other two of the four bytes are zeroed and the call
// still succeeds. Callers can't tell a short read from the result.
TEST_F(QuireTransferTest, MemoryInputCopiesAndNeverReadsPastTheEnd)
{
    quire_memory_ref source = Bytes("abcdef");
    char out[4] = {'x', 'x', 'x', 'x'};
    std::int32_t position = 4;
    std::int32_t length = 4;
    EXPECT_EQ(quire_memory_input(out, kQuireTransferBytes, &position, &length, source), 0);
    // What lies beyond reads as zeros; the position still moves by the length.
    EXPECT_EQ(std::string(out, 4), std::string("ef\0\0", 4));
    EXPECT_EQ(position, 8);

    // Starts empty: with this verb the input sizes the receiving ref to the requested length.
    quire_memory_ref into = quire_new_memory(&mMemory, 1, 0, 0, true);
    position = 1;
    length = 3;
    EXPECT_EQ(quire_memory_input(into, kQuireTransferMemory, &position, &length, source), 0);
    EXPECT_EQ(Text(into), "bcd");

    std::int32_t size = 0;
    EXPECT_EQ(quire_memory_input(&size, kQuireTransferSize, &position, &length, source), 0);
    EXPECT_EQ(size, 6);
    // This verb hands out the source ref itself and not a copy, so there is still just one ref to
    // dispose.
    void* reference = nullptr;
    quire_memory_input(&reference, kQuireTransferRef, &position, &length, source);
    EXPECT_EQ(reference, source);
    quire_dispose_memory(source);
    quire_dispose_memory(into);
}

// Three bytes at position 4 overwrite "ef" and add one more, so the size grows from 6 to 7 and the
// position ends at 7.
TEST_F(QuireTransferTest, MemoryOutputOverwritesInsideAndAppendsBeyond)
{
    quire_memory_ref destination = Bytes("abcdef");
    std::int32_t position = 4;
    std::int32_t length = 3;
    EXPECT_EQ(quire_memory_output(const_cast<char*>("XYZ"), kQuireTransferBytes, &position, &length,
                                  destination),
              0);
    EXPECT_EQ(Text(destination), "abcdXYZ");
    EXPECT_EQ(position, 7);
    // Past the end: appended at the end, the position still moves on.
    position = 20;
    // No gap is filled: the two bytes land at offset 7, yet the position becomes 20 + 2 = 22 and
    // no longer says where the data went.
    length = 2;
    quire_memory_output(const_cast<char*>("12"), kQuireTransferBytes, &position, &length,
                        destination);
    EXPECT_EQ(Text(destination), "abcdXYZ12");
    EXPECT_EQ(position, 22);
    // A memory ref's content, then a cut.
    quire_memory_ref piece = Bytes("pq");
    position = 0;
    length = 2;
    quire_memory_output(piece, kQuireTransferMemory, &position, &length, destination);
    EXPECT_EQ(Text(destination), "pqcdXYZ12");
    position = 3;
    // A cut needs no data and ends the content at the position, here after three bytes.
    quire_memory_output(nullptr, kQuireTransferCut, &position, &length, destination);
    EXPECT_EQ(Text(destination), "pqc");
    quire_dispose_memory(destination);
    quire_dispose_memory(piece);
}

// Writing "LOW" at position 3 of "hello" replaces "lo" and extends the file to "helLOW", six bytes
// long.
TEST_F(QuireTransferTest, FileStreamsSeekReadWriteAndReportErrors)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(quire_file_write_bytes(file, 5, "hello"), 1);
    std::int32_t size = 0;
    EXPECT_EQ(quire_file_size(file, &size), 0);
    EXPECT_EQ(size, 5);

    std::int32_t position = 3;
    std::int32_t length = 3;
    EXPECT_EQ(quire_file_stream_output(const_cast<char*>("LOW"), kQuireTransferBytes, &position,
                                       &length, file),
              0);
    EXPECT_EQ(position, 6);
    // Mode 4 leaves the file as long as it is.
    EXPECT_EQ(quire_file_stream_output(nullptr, kQuireTransferCut, &position, &length, file), 0);
    quire_file_size(file, &size);
    EXPECT_EQ(size, 6);

    quire_memory_ref into = quire_new_memory(&mMemory, 1, 0, 0, true);
    position = 1;
    length = 4;
    EXPECT_EQ(quire_file_stream_input(into, kQuireTransferMemory, &position, &length, file), 0);
    EXPECT_EQ(Text(into), "elLO");
    // A read past the end is the end-of-file error; a bad position its own.
    char out[8];
    // Two bytes remain after position 4, so asking for eight fails with -39, where the memory
    // input would fill up with zeros. The negative position below gives the same code.
    position = 4;
    length = 8;
    EXPECT_EQ(quire_file_stream_input(out, kQuireTransferBytes, &position, &length, file), -39);
    position = -5;
    EXPECT_EQ(quire_file_stream_input(out, kQuireTransferBytes, &position, &length, file), -39);

    // The default procedures take the stream from a ref's first record.
    quire_memory_ref file_ref = quire_new_memory_from_bytes(&mMemory, &file, sizeof file, 1);
    position = 0;
    length = 2;
    EXPECT_EQ(quire_file_input(out, kQuireTransferBytes, &position, &length, file_ref), 0);
    EXPECT_EQ(std::string(out, 2), "he");
    // The length is still 2, which covers the "J" and the zero that ends the literal.
    EXPECT_EQ(quire_file_output(const_cast<char*>("J"), kQuireTransferBytes, &position, &length,
                                file_ref),
              0);
    std::fclose(file);
    quire_dispose_memory(file_ref);
    quire_dispose_memory(into);
}

// The stream is opened for reading, so the write fails. The position must stay at 0, since it may
// advance only after a successful transfer.
TEST_F(QuireTransferTest, AReadOnlyFileRefusesWrites)
{
    std::FILE* file = std::fopen("/dev/null", "r");
    ASSERT_NE(file, nullptr);
    std::int32_t position = 0;
    std::int32_t length = 3;
    EXPECT_NE(quire_file_stream_output(const_cast<char*>("abc"), kQuireTransferBytes, &position,
                                       &length, file),
              0);
    EXPECT_EQ(position, 0);
    std::fclose(file);
}

} // namespace
