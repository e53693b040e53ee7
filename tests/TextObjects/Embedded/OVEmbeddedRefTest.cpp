/*
 * Fixes the stored form of an OVEmbeddedRef: type, first value, then a second value for types
 * above six, as four-byte numbers with the high byte first. WrittenRef supplies the bytes for the
 * writing test, and the reading test puts a header before them and reads them back.
 */
#include "OVEmbeddedRef.h"

#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::vector<unsigned char> WrittenRef(OVEmbeddedRef& ref, bool reserved)
{
    OVMemObject memory(256, 256);
    {
        // The stream is closed by this block before its bytes are looked at.
        OVODataStream stream(memory);
        ref.Write(stream);
        if (reserved)
            OVEmbeddedRef::WriteReserved(stream);
    }
    // Past the stream's signature and head link.
    const auto* bytes = reinterpret_cast<const unsigned char*>(memory.GetData());
    return {bytes + 8, bytes + memory.GetLength()};
}

TEST(OVEmbeddedRefTest, ValueTwoIsStoredOnlyAboveTypeSix)
{
    auto app = std::make_unique<OVTestApp>();
    // The 9 is given but not written, as type 2 is not above six; type 7 below writes it.
    OVEmbeddedRef header(2, 5, 9);
    EXPECT_EQ(WrittenRef(header, false), (std::vector<unsigned char>{0, 0, 0, 2, 0, 0, 0, 5}));
    OVEmbeddedRef summary(7, 5, 9);
    EXPECT_EQ(WrittenRef(summary, false),
              (std::vector<unsigned char>{0, 0, 0, 7, 0, 0, 0, 5, 0, 0, 0, 9}));
    const std::vector<unsigned char> withReserve = WrittenRef(header, true);
    ASSERT_EQ(withReserve.size(), 8u + 44u);
    EXPECT_EQ(std::count(withReserve.begin() + 8, withReserve.end(), 0), 44);
}

TEST(OVEmbeddedRefTest, ReadsTheTypeFirstAndValueTwoOnlyAboveSix)
{
    auto app = std::make_unique<OVTestApp>();
    for (const auto& [type, value2] : {std::pair{2, 0}, std::pair{7, 9}}) {
        OVEmbeddedRef source(type, 5, 9);
        std::vector<unsigned char> bytes = {0xA7, 0xA7, 0xA7, 0xA7, 0xFF, 0xFF, 0xFF, 0xFF};
        const std::vector<unsigned char> body = WrittenRef(source, false);
        bytes.insert(bytes.end(), body.begin(), body.end());
        OVMemObject memory(64, 64);
        memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        // Writing left the position at the end, and the reader has to start at the header.
        memory.SetPosition(0);
        OVIDataStream stream(memory);
        // Starts with zeros, so type 2 must leave the second value at 0 although its source held
        // 9.
        OVEmbeddedRef target(0, 0, 0);
        target.Read(stream);
        EXPECT_EQ(target.GetType(), type);
        EXPECT_EQ(target.GetValue1(), 5);
        EXPECT_EQ(target.GetValue2(), value2);
    }
}

} // namespace
