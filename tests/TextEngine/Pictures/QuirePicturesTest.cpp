/*
 * Builds small pictures as raw bytes, has the drawing functions turn them into line segments, and
 * compares the segments recorded in a line list with expected coordinates. The fixture owns the
 * list and the memory references that hold the pictures. Byte builders append a header and then
 * its points or elements, so a test can also write counts and sizes that don't match the data.
 * Points are written v before h, and rects run top, left, bottom, right. The last test leaves the
 * list alone and checks the bytes of new bitmaps.
 */
#include "QuirePictures.h"
#include "QuireMemory.h"
#include "QuireMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// One recorded line in the list's own order, vertical before horizontal. The defaulted comparison
// lets whole vectors of segments be checked in one expectation, so their order and direction count
// too.
struct Seg
{
    std::int32_t v1, h1, v2, h2;
    friend bool operator==(const Seg&, const Seg&) = default;
};

// GoogleTest finds this by argument lookup and prints failed segments as "(v,h)-(v,h)" rather than
// as raw bytes.
void PrintTo(const Seg& s, std::ostream* out)
{
    *out << "(" << s.v1 << "," << s.h1 << ")-(" << s.v2 << "," << s.h2 << ")";
}

class QuirePicturesTest : public QuireMemoryFixture
{
protected:
    QuirePicturesTest() { mList = quire_new_line_list(&mGlobals); }
    ~QuirePicturesTest() override
    {
        for (quire_memory_ref ref : mRefs)
            quire_dispose_memory(ref);
        quire_dispose_memory(mList);
    }

    // Reads back the whole list from its start. Nothing clears the list within a test, so a second
    // call also returns the segments of earlier draws.
    std::vector<Seg> Segments() const
    {
        std::vector<Seg> out;
        for (std::int32_t i = 0; i < quire_line_list_segments(mList); ++i) {
            quire_point a{};
            quire_point b{};
            quire_get_line_segment(mList, i, &a, &b);
            out.push_back({a.v, a.h, b.v, b.h});
        }
        return out;
    }

    // The fixture keeps the reference and disposes of it in its destructor; a test must not
    // dispose of it as well.
    quire_memory_ref Bytes(const std::vector<std::uint8_t>& bytes)
    {
        quire_memory_ref ref = quire_new_memory_from_bytes(&mGlobals, bytes.data(), 1,
                                                           static_cast<std::int32_t>(bytes.size()));
        mRefs.push_back(ref);
        return ref;
    }

    // Appends the value's object representation, so T must be trivially copyable and fields land
    // in the machine's own byte order.
    template <typename T> static void Put(std::vector<std::uint8_t>& bytes, const T& value)
    {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
    }

    // The count in the header is taken from the points given, so it is right until a test
    // overwrites it.
    static std::vector<std::uint8_t> LinePicture(std::int16_t width, std::int16_t height,
                                                 const std::vector<quire_point>& points)
    {
        std::vector<std::uint8_t> bytes;
        Put(bytes, quire_line_picture{width, height, 0, static_cast<std::int16_t>(points.size())});
        for (const quire_point& p : points)
            Put(bytes, p);
        return bytes;
    }

    // The size written last covers the 28-byte element header (2 + 2 + 4 + 16 + 4) and the
    // payload, which takes the walk to the next element.
    static void AddElement(std::vector<std::uint8_t>& bytes, std::int16_t kind, std::int16_t flags,
                           std::int32_t value, quire_rect rect,
                           const std::vector<std::uint8_t>& payload = {})
    {
        Put(bytes, quire_picture_element{kind, flags, value, rect,
                                         static_cast<std::int32_t>(28 + payload.size())});
        bytes.insert(bytes.end(), payload.begin(), payload.end());
    }

    quire_memory_ref mList = nullptr;
    std::vector<quire_memory_ref> mRefs;
};

TEST_F(QuirePicturesTest, ALinePictureDrawsItsPointsInPairs)
{
    // Five points: the fifth has no partner.
    quire_memory_ref picture =
        Bytes(LinePicture(10, 10, {{0, 0}, {10, 10}, {0, 10}, {10, 0}, {5, 5}}));
    // As large as the picture, so the points are only shifted: {0, 10} becomes 100, 210.
    const quire_rect rect{100, 200, 110, 210};
    quire_draw_line_picture(mList, picture, &rect);
    EXPECT_EQ(Segments(), (std::vector<Seg>{{100, 200, 110, 210}, {100, 210, 110, 200}}));
}

TEST_F(QuirePicturesTest, ALinePictureIsScaledOnlyAlongTheSidesThatDiffer)
{
    // The size is given width first, but points are v first: 20 wide and 10 high. In a rect 30
    // high, v 2 and 10 become 6 and 30, while h 4 and 20 stay.
    quire_memory_ref picture = Bytes(LinePicture(20, 10, {{2, 4}, {10, 20}}));
    const quire_rect same_width{0, 0, 30, 20}; // three times as high
    quire_draw_line_picture(mList, picture, &same_width);
    EXPECT_EQ(Segments(), (std::vector<Seg>{{6, 4, 30, 20}}));
}

TEST_F(QuirePicturesTest, LinePicturesWithoutSizeOrPointsDrawNothing)
{
    const quire_rect rect{0, 0, 10, 10};
    for (const auto& bytes : {LinePicture(0, 10, {{0, 0}, {1, 1}}),
                              LinePicture(10, 0, {{0, 0}, {1, 1}}), LinePicture(10, 10, {{0, 0}})})
        quire_draw_line_picture(mList, Bytes(bytes), &rect);
    // A count larger than the points held draws only those held.
    auto lying = LinePicture(10, 10, {{0, 0}, {1, 1}});
    // Byte 6 lies in the count, after three 16-bit fields. The two points held still make one
    // segment, and the call with a null list adds none, hence the total of one.
    lying[6] = 100;
    quire_draw_line_picture(mList, Bytes(lying), &rect);
    quire_draw_line_picture(nullptr, Bytes(lying), &rect);
    EXPECT_EQ(Segments().size(), 1u);
}

TEST_F(QuirePicturesTest, BoxesLeaveTheirInsetOffTheRightAndBottom)
{
    // With inset 2 the right side moves from 60 to 58 and the bottom from 30 to 28; top and left
    // stay at 10 and 20.
    const quire_rect rect{10, 20, 30, 60};
    quire_draw_picture_box(mList, 3, 0, &rect);
    EXPECT_TRUE(Segments().empty()) << "kind 3 draws nothing";
    quire_draw_picture_box(mList, 1, 2, &rect);
    EXPECT_EQ(
        Segments(),
        (std::vector<Seg>{{10, 20, 10, 58}, {10, 58, 28, 58}, {28, 58, 28, 20}, {28, 20, 10, 20}}));
}

// The first two bytes of a frame and the segments expected for the rect 10, 20, 30, 60.
struct FrameCase
{
    std::uint8_t kind;
    std::uint8_t variant;
    std::vector<Seg> segments;
};

class QuireItemFrameTest : public QuirePicturesTest, public ::testing::WithParamInterface<FrameCase>
{
};

TEST_P(QuireItemFrameTest, FramesDrawTheirEdges)
{
    const FrameCase& c = GetParam();
    std::uint8_t frame[14] = {c.kind, c.variant, 1, 0};
    const quire_rect rect{10, 20, 30, 60};
    quire_draw_item_frame(mList, frame, &rect);
    EXPECT_EQ(Segments(), c.segments);
}

// Kind 1 is a closed box one short of the right and bottom, at 59 and 29. Variant 4 adds two lines
// at 60 and 30, each starting one past the corner. The other drawing kinds give a single edge over
// the rect's full length: 2 the top, 3 and 5 the bottom, 4 the left.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QuireItemFrameTest,
    ::testing::Values(
        FrameCase{0, 0, {}},
        FrameCase{1, 0, {{10, 20, 10, 59}, {10, 59, 29, 59}, {29, 59, 29, 20}, {29, 20, 10, 20}}},
        FrameCase{1,
                  4,
                  {{10, 20, 10, 59},
                   {10, 59, 29, 59},
                   {29, 59, 29, 20},
                   {29, 20, 10, 20},
                   {11, 60, 30, 60},
                   {30, 21, 30, 60}}},
        FrameCase{2, 0, {{10, 20, 10, 60}}}, FrameCase{3, 0, {{30, 20, 30, 60}}},
        FrameCase{5, 0, {{30, 20, 30, 60}}}, FrameCase{4, 0, {{10, 20, 30, 20}}}));

TEST_F(QuirePicturesTest, ElementsAreStretchedAndPinnedIntoTheRect)
{
    std::vector<std::uint8_t> bytes;
    Put(bytes, quire_element_picture{100, 50, 0, 4});
    // A box drawn with inset 0, stretched both ways.
    AddElement(bytes, 0, kQuireElementDrawBox, 0, {10, 10, 20, 20});
    // A line whose width is fixed and whose right edge is pinned.
    AddElement(bytes, kQuireElementLine,
               static_cast<std::int16_t>(kQuireElementFixedWidth | kQuireElementPinRight |
                                         kQuireElementFixedHeight),
               0, {0, 0, 5, 5});
    // A box not flagged to draw, and a pen change: nothing.
    AddElement(bytes, 1, 0, 0, {0, 0, 5, 5});
    AddElement(bytes, kQuireElementPen, 0, 0, {3, 0, 0, 0});
    const quire_rect rect{1000, 2000, 1100, 2200}; // twice the picture's size
    quire_draw_element_picture(mList, Bytes(bytes), &rect, true, true);
    // The box doubles before it is shifted: 10 to 20 becomes 20 to 40. The line keeps its height
    // of 5, ending at 1005, but pinning takes its right end to 2200 instead of the 2005 its fixed
    // width would give.
    const std::vector<Seg> expected{{1020, 2020, 1020, 2040},
                                    {1020, 2040, 1040, 2040},
                                    {1040, 2040, 1040, 2020},
                                    {1040, 2020, 1020, 2020},
                                    {1000, 2000, 1005, 2200}};
    EXPECT_EQ(Segments(), expected);
}

TEST_F(QuirePicturesTest, ElementsKeepTheirSizeWithoutStretching)
{
    std::vector<std::uint8_t> bytes;
    Put(bytes, quire_element_picture{100, 50, 0, 2});
    AddElement(bytes, kQuireElementLine, 0, 0, {10, 10, 20, 20});
    AddElement(bytes, kQuireElementLinePicture, 0, 0, {0, 0, 10, 10},
               LinePicture(10, 10, {{0, 0}, {10, 10}}));
    // Twice the picture's size again, yet with both stretch arguments false the elements are only
    // shifted by 1000 and 2000.
    const quire_rect rect{1000, 2000, 1100, 2200};
    quire_draw_element_picture(mList, Bytes(bytes), &rect, false, false);
    EXPECT_EQ(Segments(), (std::vector<Seg>{{1010, 2010, 1020, 2020}, {1000, 2000, 1010, 2010}}));
}

TEST_F(QuirePicturesTest, ElementsWithSizesBeyondThePictureEndTheWalk)
{
    std::vector<std::uint8_t> bytes;
    Put(bytes, quire_element_picture{10, 10, 0, 3});
    AddElement(bytes, kQuireElementLine, 0, 0, {0, 0, 1, 1});
    // Written by hand because AddElement would compute a true size. Claiming 4000 bytes, this
    // element is not drawn itself and the one after it is not reached, though the header counts
    // three.
    Put(bytes, quire_picture_element{kQuireElementLine, 0, 0, {0, 0, 2, 2}, 4000});
    AddElement(bytes, kQuireElementLine, 0, 0, {0, 0, 3, 3});
    const quire_rect rect{0, 0, 10, 10};
    quire_draw_element_picture(mList, Bytes(bytes), &rect, false, false);
    EXPECT_EQ(Segments().size(), 1u);
}

TEST_F(QuirePicturesTest, NewBitmapsFillEveryByteWithThePixel)
{
    struct Case
    {
        std::int16_t depth;
        std::uint32_t pixel;
        std::uint8_t byte;
    };
    // The pixel is repeated across the byte: at depth 2, pixel 2 is binary 10 and gives 10101010,
    // or 0xAA. At depth 16 the bytes are expected to be zero whatever the pixel, here 7.
    for (const Case c : {Case{1, 1, 0xFF}, Case{2, 2, 0xAA}, Case{4, 3, 0x33}, Case{8, 0x5A, 0x5A},
                         Case{16, 7, 0x00}}) {
        quire_memory_ref bitmap = quire_new_bitmap(&mGlobals, 10, 3, c.depth, c.pixel);
        const std::int16_t row_bytes = quire_bitmap_row_bytes(10, c.depth);
        // Rows are a multiple of four bytes: at depth 1, 41 >> 2 is 10, cut to 8.
        EXPECT_EQ(row_bytes, ((10 * c.depth + 31) >> 2) & ~3);
        EXPECT_EQ(quire_get_memory_byte_size(bitmap), 3 * row_bytes + kQuireBitmapHeader);
        const std::uint8_t* data = quire_memory_data(bitmap);
        std::uint32_t tag = 0;
        std::memcpy(&tag, data, sizeof tag);
        EXPECT_EQ(tag, 256u);
        std::int16_t depth = 0;
        std::memcpy(&depth, data + kQuireBitmapDepthAt, sizeof depth);
        EXPECT_EQ(depth, c.depth);
        // The first and last data bytes stand for the whole fill; the last sits just before the
        // end of the third row.
        EXPECT_EQ(data[kQuireBitmapHeader], c.byte) << "depth " << c.depth;
        EXPECT_EQ(data[kQuireBitmapHeader + 3 * row_bytes - 1], c.byte);
        // The bitmap is not in mRefs, so each round disposes of its own.
        quire_dispose_memory(bitmap);
    }
}

} // namespace
