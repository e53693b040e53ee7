#pragma once

#include "QuirePoint.h"
#include "QuireRect.h"

#include <cstdint>

// A line picture (a polyline) heads a block of 1-byte records; its points
// follow the header.
struct quire_line_picture
{
    std::int16_t width;
    std::int16_t height;
    std::uint16_t field;
    std::int16_t count;
};
static_assert(sizeof(quire_line_picture) == 8);

// An element picture: the header, then elements one after the other, each
// size bytes long.
struct quire_element_picture
{
    std::int16_t width;
    std::int16_t height;
    std::uint16_t field;
    std::int16_t count;
};
static_assert(sizeof(quire_element_picture) == 8);

struct quire_picture_element
{
    std::int16_t kind;
    std::int16_t flags;
    std::int32_t value;
    quire_rect rect;
    std::int32_t size; // of the whole element, payload included
};
static_assert(sizeof(quire_picture_element) == 28);

// Element kinds.
enum : std::int16_t
{
    kQuireElementLinePicture = 4,
    kQuireElementLine = 5,
    kQuireElementPen = 10,
};

// Element flags.
constexpr std::int16_t kQuireElementDrawBox = 0x0001;
constexpr std::uint16_t kQuireElementFixedWidth = 0x4000;
constexpr std::uint16_t kQuireElementKeepNearEdge = 0x2000;
constexpr std::uint16_t kQuireElementPinRight = 0x1000;
constexpr std::uint16_t kQuireElementPinLeft = 0x0800;
constexpr std::uint16_t kQuireElementFixedHeight = 0x8000;
constexpr std::uint16_t kQuireElementPinBottom = 0x0200;
constexpr std::uint16_t kQuireElementPinTop = 0x0400;

// A bitmap record: a 46-byte header in its stored layout, then height x row
// bytes of pixels. The colour data is not in the record: an embedded
// bitmap keeps it in its item's second data.
constexpr std::int32_t kQuireBitmapHeader = 46;
enum : std::int32_t
{
    kQuireBitmapTagAt = 0,
    kQuireBitmapHResAt = 4,
    kQuireBitmapVResAt = 8,
    kQuireBitmapBoundsAt = 12,
    kQuireBitmapWidthAt = 28,
    kQuireBitmapHeightAt = 30,
    kQuireBitmapDepthAt = 32,
    kQuireBitmapRowBytesAt = 34,
    kQuireBitmapColorAt = 36,
};

// The picture fields kept in an embedded item's inline area.
struct quire_picture_fields
{
    std::int16_t shorts_a[2];
    std::int32_t longs_a[2];
    quire_rect rect;
    std::int32_t long_b;
    std::int16_t shorts_b[6];
};
static_assert(sizeof(quire_picture_fields) == 44);

// The line list a device may carry: four 16-bit header fields, the fourth
// counting points, then points in pairs, each pair one segment.
struct quire_line_list_header
{
    std::int16_t fields[3];
    std::int16_t point_count;
};
