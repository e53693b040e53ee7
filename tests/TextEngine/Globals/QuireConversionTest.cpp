/*
 * Checks the default conversions between bytes and 16-bit units in both directions. Each answers
 * how many items it wrote and looks at a leading mark to decide how to read the rest.
 */
#include "QuireRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(QuireConversionTest, BytesWidenOneToOneUnlessMarkedAsUnits)
{
    const std::uint8_t bytes[] = {'a', 0xA5, 'c'};
    std::vector<std::uint16_t> units(3);
    EXPECT_EQ(quire_default_bytes_to_chars(bytes, units.data(), 3), 3);
    EXPECT_EQ(units, (std::vector<std::uint16_t>{'a', 0xA5, 'c'}));
    // Without an output buffer nothing is written and the count is 0.
    EXPECT_EQ(quire_default_bytes_to_chars(bytes, nullptr, 3), 0);

    const std::uint16_t marked[] = {0xFEFF, 'x', 'y'};
    std::uint8_t raw[6];
    // Copied in the machine's own byte order, so the mark reads back as 0xFEFF; six bytes make
    // three units, the mark included.
    std::memcpy(raw, marked, 6);
    std::vector<std::uint16_t> copied(3);
    EXPECT_EQ(quire_default_bytes_to_chars(raw, copied.data(), 6), 3);
    EXPECT_EQ(copied, (std::vector<std::uint16_t>{0xFEFF, 'x', 'y'}));
}

TEST(QuireConversionTest, UnitsNarrowByTheirMark)
{
    struct Case
    {
        std::vector<std::uint16_t> units;
        std::vector<std::uint8_t> bytes;
    };
    // The mark itself is not written, so three units give two bytes. Unmarked units keep their low
    // byte: 0x1234 becomes 0x34.
    const Case cases[] = {
        {{'a', 'b'}, {'a', 'b'}},
        {{0xFFFE, 0x0061, 0x0062}, {'a', 'b'}}, // low bytes
        {{0xFEFF, 0x6100, 0x6200}, {'a', 'b'}}, // high bytes
        {{0x1234}, {0x34}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> out(c.units.size());
        const auto written = quire_default_chars_to_bytes(
            c.units.data(), out.data(), static_cast<std::int32_t>(c.units.size()));
        out.resize(written);
        EXPECT_EQ(out, c.bytes);
    }
}

} // namespace
