/*
 * Tests a compact byte format for numbers, byte runs and the records built from them. Writing and
 * reading both go through a walker started on a memory block, and starting it locks the block.
 * Ending a pack writes the end code 0x03 and releases the lock, while a test that only reads
 * unlocks the block as it disposes of it. Items carry no names or field marks, so a reader must
 * ask for them in the order they were written. Expected bytes are spelled out in full, so a change
 * to the format shows up even if writer and reader still agree.
 */
#include "QuirePacking.h"

#include "QuireFailure.h"
#include "QuireMemory.h"
#include "QuireMemoryTestSupport.h"
#include "QuireRun.h"
#include "QuireShape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using PackedBytes = std::vector<std::uint8_t>;

// Bytes written out as in the format's tables: codes as numbers, characters
// as themselves.
PackedBytes B(std::initializer_list<int> values)
{
    PackedBytes out;
    for (const int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

class QuirePackingTest : public ::testing::Test
{
protected:
    QuirePackingTest() { EXPECT_EQ(quire_init_memory_globals(&mMemory, 0), 0); }
    ~QuirePackingTest() override { quire_shutdown_memory(&mMemory); }

    quire_memory_ref NewBuffer() { return quire_new_memory(&mMemory, 1, 0, 0, true); }

    static PackedBytes Content(quire_memory_ref ref)
    {
        const std::uint8_t* data = quire_memory_data(ref);
        return {data, data + quire_get_memory_byte_size(ref)};
    }

    // Packs with `write` and answers the ended data.
    PackedBytes Pack(const std::function<void(quire_unpack_walker*)>& write)
    {
        quire_memory_ref buffer = NewBuffer();
        quire_unpack_walker walker;
        quire_init_unpack(&walker, buffer, 0);
        write(&walker);
        // Ending appends 0x03 and unlocks the buffer, so the content is read only after this call.
        quire_end_pack(&walker);
        PackedBytes out = Content(buffer);
        EXPECT_EQ(quire_get_lock_count(buffer), 0);
        quire_dispose_memory(buffer);
        return out;
    }

    quire_memory_ref FromBytes(const PackedBytes& bytes)
    {
        return quire_new_memory_from_bytes(&mMemory, bytes.data(), 1,
                                           static_cast<std::int32_t>(bytes.size()));
    }

    quire_memory_globals mMemory{};
};

// One number with the code it is packed under, 1 or 2, and the bytes expected for it, closing 0x03
// included.
struct NumberCase
{
    std::int16_t code;
    std::int32_t value;
    PackedBytes expected;
};

// Negative values are a minus sign and a magnitude, so -1 is "-1" and stays distinct from 65535,
// "FFFF", under the same code. The smallest 32-bit value is the edge case: its magnitude, 80000000
// in hex, does not fit a signed 32-bit integer. Only leading zeros are dropped, so 0x100 keeps its
// last two.
TEST_F(QuirePackingTest, NumbersAreCodeSignAndHexDigitsWithoutLeadingZeros)
{
    const std::vector<NumberCase> cases = {
        {1, 0, B({0x01, '0', 0x03})},
        {1, 255, B({0x01, 'F', 'F', 0x03})},
        {1, -1, B({0x01, '-', '1', 0x03})},
        {1, 65535, B({0x01, 'F', 'F', 'F', 'F', 0x03})},
        {2, 0x20001, B({0x02, '2', '0', '0', '0', '1', 0x03})},
        {2, INT32_MIN, B({0x02, '-', '8', '0', '0', '0', '0', '0', '0', '0', 0x03})},
        {2, 0x7FFFFFFF, B({0x02, '7', 'F', 'F', 'F', 'F', 'F', 'F', 'F', 0x03})},
        {1, 0x100, B({0x01, '1', '0', '0', 0x03})},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Pack([&](quire_unpack_walker* w) { quire_pack_num(w, c.code, c.value); }),
                  c.expected);
        // And it reads back.
        quire_memory_ref ref = FromBytes(c.expected);
        quire_unpack_walker walker;
        quire_init_unpack(&walker, ref, 0);
        EXPECT_EQ(quire_unpack_num(&walker), c.value);
        // Reading has no closing call, so the lock taken when the walker was started is released
        // here.
        quire_unlock_and_dispose_memory(ref);
    }
}

// What counts is the repeats after the first number. Four fives are one number and three repeats,
// folded into 0xC2 and the count 3. Three fives leave two repeats, written singly as 0x82 because
// folding two would save nothing.
TEST_F(QuirePackingTest, RepeatsAreFoldedIntoRunsOfThreeOrMore)
{
    EXPECT_EQ(Pack([](quire_unpack_walker* w) {
                  for (int i = 0; i < 4; ++i)
                      quire_pack_num(w, 2, 5);
              }),
              B({0x02, '5', 0xC2, 0x03, 0x03}));
    EXPECT_EQ(Pack([](quire_unpack_walker* w) {
                  for (int i = 0; i < 3; ++i)
                      quire_pack_num(w, 2, 5);
              }),
              B({0x02, '5', 0x82, 0x82, 0x03}));
    // The first number is never a repeat, even of the walker's initial 0.
    EXPECT_EQ(Pack([](quire_unpack_walker* w) { quire_pack_num(w, 1, 0); }), B({0x01, '0', 0x03}));
    // A repeat repeats the last value whatever its code; 0x81 and 0x82 never
    // join one run.
    EXPECT_EQ(Pack([](quire_unpack_walker* w) {
                  quire_pack_num(w, 1, 7);
                  quire_pack_num(w, 2, 7);
                  quire_pack_num(w, 1, 7);
                  quire_pack_num(w, 2, 7);
              }),
              B({0x01, '7', 0x82, 0x81, 0x82, 0x03}));
}

// The count of a run is one byte of at most 127. 129 nines are one number and 128 repeats, written
// as a run of 127 and a single one. 131 nines leave 130 repeats, 127 and 3. The count 3 looks like
// the end code, so the end can be found only by walking the items, not by searching for 0x03.
TEST_F(QuirePackingTest, RunsLongerThan127AreCut)
{
    PackedBytes run128 = B({0x01, '9', 0xC1, 0x7F, 0x81, 0x03});
    EXPECT_EQ(Pack([](quire_unpack_walker* w) {
                  for (int i = 0; i < 129; ++i)
                      quire_pack_num(w, 1, 9);
              }),
              run128);
    EXPECT_EQ(Pack([](quire_unpack_walker* w) {
                  for (int i = 0; i < 131; ++i)
                      quire_pack_num(w, 1, 9);
              }),
              B({0x01, '9', 0xC1, 0x7F, 0xC1, 0x03, 0x03}));

    // 127 and one more read back as 128 values after the first.
    quire_memory_ref ref = FromBytes(run128);
    quire_unpack_walker walker;
    quire_init_unpack(&walker, ref, 0);
    for (int i = 0; i < 129; ++i)
        ASSERT_EQ(quire_unpack_num(&walker), 9) << i;
    // Past the last repeat the reader gives 0 and stays on the end code.
    EXPECT_EQ(quire_unpack_num(&walker), 0);
    EXPECT_EQ(*walker.current, 0x03);
    quire_unlock_and_dispose_memory(ref);
}

// A byte run is the code 0x00, its length in hex, a comma and the raw bytes. An empty run writes
// nothing at all. The last number is remembered across a run, so the 7 after the three bytes is
// still written as a repeat.
TEST_F(QuirePackingTest, ByteRunsCarryTheirLengthAndDoNotBreakRepeats)
{
    EXPECT_EQ(Pack([](quire_unpack_walker* w) { quire_pack_bytes(w, "abc", 3); }),
              B({0x00, '3', ',', 'a', 'b', 'c', 0x03}));
    EXPECT_EQ(Pack([](quire_unpack_walker* w) { quire_pack_bytes(w, "abc", 0); }), B({0x03}));
    EXPECT_EQ(Pack([](quire_unpack_walker* w) {
                  quire_pack_num(w, 1, 7);
                  quire_pack_bytes(w, "\x81\x81\x81", 3);
                  quire_pack_num(w, 2, 7);
              }),
              // Repeat-like bytes inside a run are left alone.
              B({0x01, '7', 0x00, '3', ',', 0x81, 0x81, 0x81, 0x82, 0x03}));
    // A run of 26 bytes has a two-digit length.
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    // 26 is 1A in hex, so the head of the run takes four bytes in place of three.
    PackedBytes packed =
        Pack([&](quire_unpack_walker* w) { quire_pack_bytes(w, letters.data(), 26); });
    EXPECT_EQ(PackedBytes(packed.begin(), packed.begin() + 4), B({0x00, '1', 'A', ','}));
}

// The numbers all differ, so none folds into a repeat and each takes its full length, up to 6
// digits for 399 * 7919. The 5000 bytes at the end ask for far more room in one step than any
// number does.
TEST_F(QuirePackingTest, ABufferGrowsAcrossManyItems)
{
    PackedBytes big(5000, 0x41);
    const PackedBytes packed = Pack([&](quire_unpack_walker* w) {
        for (int i = 0; i < 400; ++i)
            quire_pack_num(w, 2, i * 7919);
        quire_pack_bytes(w, big.data(), 5000);
    });
    quire_memory_ref ref = FromBytes(packed);
    quire_unpack_walker walker;
    quire_init_unpack(&walker, ref, 0);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(quire_unpack_num(&walker), i * 7919);
    PackedBytes back(5000);
    EXPECT_EQ(quire_unpack_bytes(&walker, back.data(), 5000), 5000);
    EXPECT_EQ(back, big);
    quire_unlock_and_dispose_memory(ref);
}

// The run takes bytes 0 to 4, the number 5 and 6, and the end code is at 7. The positions show
// that a request of the wrong kind consumes nothing, so the caller can still ask for the right
// one.
TEST_F(QuirePackingTest, ReadingStopsAtItemsOfAnotherKindAndAtTheEnd)
{
    quire_memory_ref ref = FromBytes(B({0x00, '2', ',', 'x', 'y', 0x01, '5', 0x03}));
    quire_unpack_walker walker;
    quire_init_unpack(&walker, ref, 0);
    // A number asked at a byte run is 0 and moves nothing.
    EXPECT_EQ(quire_unpack_num(&walker), 0);
    EXPECT_EQ(walker.position, 0);
    char field[1] = {};
    // A run into a smaller field is cut, and consumed whole.
    EXPECT_EQ(quire_unpack_bytes(&walker, field, 1), 1);
    EXPECT_EQ(field[0], 'x');
    EXPECT_EQ(walker.position, 5);
    // A run asked at a number copies nothing.
    EXPECT_EQ(quire_unpack_bytes(&walker, field, 1), 0);
    EXPECT_EQ(walker.position, 5);
    EXPECT_EQ(quire_unpack_num(&walker), 5);
    // Reading at the end can be repeated: each try gives 0 and leaves the position on the end
    // code.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(quire_unpack_num(&walker), 0);
    EXPECT_EQ(walker.position, 7);
    quire_unlock_and_dispose_memory(ref);
}

TEST_F(QuirePackingTest, PackedSizeCountsShortsLongsRepeatsAndRuns)
{
    quire_memory_ref ref = FromBytes(B({0x01, '1', 0xC1, 0x05, 0x00, '2', ',', 'x', 'y', 0x03}));
    quire_unpack_walker walker;
    quire_init_unpack(&walker, ref, 0);
    // The size is that of the unpacked data: 2 bytes for the short, 5 repeats of 2 bytes each, and
    // 2 bytes of text make 14. Measuring leaves the walker where it was.
    EXPECT_EQ(quire_get_packed_size(&walker), 14);
    EXPECT_EQ(walker.position, 0);
    quire_unlock_and_dispose_memory(ref);

    // A byte that is no code ends the data for good.
    ref = FromBytes(B({0x02, '1', 0x07, 0x02, '1', 0x03}));
    quire_init_unpack(&walker, ref, 0);
    // Only the first long counts. The one after the unknown byte 0x07 is never reached, or the
    // size would be 8.
    EXPECT_EQ(quire_get_packed_size(&walker), 4);
    EXPECT_EQ(quire_unpack_num(&walker), 1);
    EXPECT_EQ(quire_unpack_num(&walker), 0);
    quire_unlock_and_dispose_memory(ref);
}

// The inputs break off in different places: inside a run's bytes, inside digits, before a repeat
// count and before a length's comma. The results of the calls are not looked at. What matters is
// that the walker never moves beyond the bytes it was given and its remaining count never falls
// below zero.
TEST_F(QuirePackingTest, TruncatedDataReadsAsZerosWithinItsBytes)
{
    // A run stating more bytes than there are, and digits to the last byte.
    for (const PackedBytes& bytes :
         {B({0x00, 'F', 'F', ',', 'a'}), B({0x02, 'F', 'F'}), B({0xC2}), B({0x00, '1'})}) {
        quire_memory_ref ref = FromBytes(bytes);
        quire_unpack_walker walker;
        quire_init_unpack(&walker, ref, 0);
        char field[8] = {};
        quire_get_packed_size(&walker);
        quire_unpack_bytes(&walker, field, 8);
        quire_unpack_num(&walker);
        quire_unpack_num(&walker);
        EXPECT_LE(walker.position, static_cast<std::int32_t>(bytes.size()));
        EXPECT_GE(walker.bytes_left, 0);
        quire_unlock_and_dispose_memory(ref);
    }
}

// Packs one of each compound item and reads them back in the same order. Array, run and piece
// counts are not taken from the data here: the reader passes the same 3, 2 and 2. The values
// include negative ones, some above 16 bits and unsigned ones with the top bit set, where a wrong
// sign or width would show.
TEST_F(QuirePackingTest, CompoundItemsRoundTrip)
{
    const std::uint16_t color[4] = {0xFFFF, 0, 0x8000, 1};
    const std::int32_t pair[2] = {-5, 70000};
    const quire_rect rect{-1, 2, 300, 4000};
    const std::int16_t shorts[3] = {-2, 0, 32767};
    const quire_line_piece pieces[2] = {{0xFFFF, -3, 12, 0x8400, 7, {1, 2, 3, 4}},
                                        {5, 0, 0, 0, 0, {0, 0, 0, 0}}};
    quire_memory_ref runs = quire_new_memory(&mMemory, sizeof(quire_run), 2, 0, true);
    quire_records_of<quire_run>(runs)[0] = {0, 0xFFFE};
    quire_records_of<quire_run>(runs)[1] = {12, 3};
    quire_shape shape = quire_new_shape(&mMemory, &rect);
    quire_memory_ref text = quire_new_memory_from_bytes(&mMemory, "hello", 1, 5);

    std::int32_t counter = 0;
    const PackedBytes packed = Pack([&](quire_unpack_walker* w) {
        quire_pack_color(w, color);
        quire_pack_long_pair(w, pair);
        quire_pack_rect(w, &rect);
        quire_pack_array(w, shorts, 3, 1);
        EXPECT_EQ(quire_pack_runs(w, runs, &counter), 2);
        EXPECT_EQ(quire_pack_rect_list(w, shape), 1);
        quire_pack_line_pieces(w, pieces, 2);
        quire_pack_memory(w, text);
        quire_pack_memory(w, nullptr);
    });
    // The counter is raised by the bytes of the records as they lie in memory, not by their packed
    // length.
    EXPECT_EQ(counter, quire_get_memory_byte_size(runs));
    // Colour components are unsigned: no minus sign anywhere in the first item.
    EXPECT_EQ(PackedBytes(packed.begin(), packed.begin() + 5), B({0x01, 'F', 'F', 'F', 'F'}));

    quire_memory_ref ref = FromBytes(packed);
    quire_unpack_walker walker;
    quire_init_unpack(&walker, ref, 0);
    std::uint16_t color2[4];
    std::int32_t pair2[2];
    quire_rect rect2;
    std::int16_t shorts2[3];
    quire_line_piece pieces2[2];
    quire_unpack_color(&walker, color2);
    quire_unpack_long_pair(&walker, pair2);
    quire_unpack_rect(&walker, &rect2);
    quire_unpack_array(&walker, shorts2, 3, 1);
    quire_memory_ref runs2 = quire_new_memory(&mMemory, sizeof(quire_run), 0, 0, true);
    quire_unpack_runs(&walker, runs2, 2);
    // Starts without a rectangle, so whatever it holds when compared came from the packed data.
    quire_shape shape2 = quire_new_shape(&mMemory, nullptr);
    quire_unpack_rect_list(&walker, shape2);
    quire_unpack_line_pieces(&walker, pieces2, 2);
    quire_memory_ref text2 = quire_unpack_new_memory(&walker, &mMemory);

    EXPECT_EQ(std::vector<std::uint16_t>(color2, color2 + 4),
              std::vector<std::uint16_t>(color, color + 4));
    EXPECT_EQ(pair2[0], -5);
    EXPECT_EQ(pair2[1], 70000);
    EXPECT_EQ(rect2, rect);
    EXPECT_EQ(std::vector<std::int16_t>(shorts2, shorts2 + 3),
              std::vector<std::int16_t>(shorts, shorts + 3));
    EXPECT_EQ(quire_records_of<quire_run>(runs2)[0], (quire_run{0, 0xFFFE}));
    EXPECT_EQ(quire_records_of<quire_run>(runs2)[1], (quire_run{12, 3}));
    EXPECT_TRUE(quire_equal_shapes(shape, shape2));
    EXPECT_EQ(pieces2[0], pieces[0]);
    EXPECT_EQ(pieces2[1], pieces[1]);
    ASSERT_NE(text2, nullptr);
    EXPECT_EQ(Content(text2), B({'h', 'e', 'l', 'l', 'o'}));
    // Nothing is left but the end code; no second ref is made.
    EXPECT_EQ(quire_unpack_new_memory(&walker, &mMemory), nullptr);

    // Only this block is still locked, by the walker. The others are disposed of directly.
    quire_unlock_and_dispose_memory(ref);
    for (quire_memory_ref r : {runs, runs2, text, text2})
        quire_dispose_memory(r);
    quire_dispose_shape(shape);
    quire_dispose_shape(shape2);
}

// Each block ends with its own 0x03, which lets several share a buffer. The first two take 7 bytes
// each and the empty one just its end code, 15 in all. The last argument picks the form, 2 for
// longs and 0 for bytes, and must be the same when reading.
TEST_F(QuirePackingTest, MemoryBlocksFollowEachOtherInOneBuffer)
{
    const std::int32_t longs[3] = {1, 1, -7};
    quire_memory_ref a = quire_new_memory_from_bytes(&mMemory, longs, 4, 3);
    quire_memory_ref b = quire_new_memory_from_bytes(&mMemory, "xyz", 1, 3);
    quire_memory_ref empty = quire_new_memory(&mMemory, 4, 0, 0, true);
    quire_memory_ref buffer = NewBuffer();
    quire_pack_memory_block(a, buffer, 2);
    quire_pack_memory_block(b, buffer, 0);
    quire_pack_memory_block(empty, buffer, 2);
    EXPECT_EQ(Content(buffer), B({0x02, '1', 0x82, 0x02, '-', '7', 0x03, 0x00, '3', ',', 'x', 'y',
                                  'z', 0x03, 0x03}));

    quire_memory_ref a2 = quire_new_memory(&mMemory, 4, 0, 0, true);
    quire_memory_ref b2 = quire_new_memory(&mMemory, 1, 0, 0, true);
    // Begins with 5 elements, so a count of 0 after reading shows that an empty packed block
    // really empties its target.
    quire_memory_ref c2 = quire_new_memory(&mMemory, 4, 5, 0, true);
    std::int32_t offset = 0;
    // The answer is the offset of the next block, also stored in `offset`, so the calls can be
    // chained.
    EXPECT_EQ(quire_unpack_memory_block(buffer, a2, &offset, 2), 7);
    EXPECT_TRUE(quire_equal_memory(a, a2));
    quire_unpack_memory_block(buffer, b2, &offset, 0);
    EXPECT_EQ(Content(b2), B({'x', 'y', 'z'}));
    quire_unpack_memory_block(buffer, c2, &offset, 2);
    EXPECT_EQ(quire_get_memory_count(c2), 0);
    EXPECT_EQ(offset, 15);
    // No bytes at the offset: emptied, the offset stays.
    quire_set_memory_count(c2, 3);
    EXPECT_EQ(quire_unpack_memory_block(buffer, c2, &offset, 2), 15);
    EXPECT_EQ(quire_get_memory_count(c2), 0);
    EXPECT_EQ(quire_get_lock_count(buffer), 0);
    for (quire_memory_ref r : {a, b, empty, buffer, a2, b2, c2})
        quire_dispose_memory(r);
}

// The flag tells whether a digit has been written already. Without it leading zeros are dropped,
// so 0x00A0 gives two digits. With it all four are kept, as the low half of 0x20001 needs:
// otherwise "2" and "0001" would shrink to "21".
TEST_F(QuirePackingTest, HexHelpers)
{
    bool started = false;
    std::uint8_t out[4];
    EXPECT_EQ(quire_pack_hex16(0x00A0, out, &started), 2);
    EXPECT_EQ(out[0], 'A');
    EXPECT_EQ(out[1], '0');
    started = true;
    EXPECT_EQ(quire_pack_hex16(0x0001, out, &started), 4);
    EXPECT_EQ(PackedBytes(out, out + 4), B({'0', '0', '0', '1'}));

    std::int32_t value = 0;
    const std::uint8_t text[] = {'-', '1', 'F', 0x02};
    // Parsing stops at the first byte that is no digit and answers how many it used, here the sign
    // and two digits.
    EXPECT_EQ(quire_parse_hex(text, 4, &value), 3);
    EXPECT_EQ(value, -31);
    // Lower-case letters are no digits.
    const std::uint8_t lower[] = {'a', '1'};
    EXPECT_EQ(quire_parse_hex(lower, 2, &value), 0);
    EXPECT_EQ(quire_hex_value('C'), 12);
    EXPECT_EQ(quire_hex_value('7'), 7);
}

// The 200 KiB run needs a buffer larger than the 100 KiB from which resizes are refused, so the
// pack fails part way and the failure comes back as the frame's code.
TEST_F(QuirePackingTest, ABufferThatCannotGrowRaisesOutOfMemory)
{
    quire_memory_ref buffer = NewBuffer();
    PackedBytes big(200 * 1024, 'x');
    StRefusingAllocator allocator;
    allocator.RefuseResizesFrom(100 * 1024);
    const auto code = quire_run_in_frame(&mMemory, [&] {
        quire_unpack_walker walker;
        quire_init_unpack(&walker, buffer, 0);
        quire_pack_bytes(&walker, big.data(), static_cast<std::int32_t>(big.size()));
    });
    allocator.AcceptAll();
    EXPECT_EQ(code, kQuireOutOfMemory);
    // The failure skipped any closing call, so the lock taken by the walker is still held and is
    // released here.
    quire_unlock_and_dispose_memory(buffer);
}

} // namespace
