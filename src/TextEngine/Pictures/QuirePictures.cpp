/*
 * Reduces pictures, boxes and frames to line segments in a line list, and builds blank bitmap
 * records. The draw functions work out coordinates in the target rectangle and hand each pair of
 * points to quire_add_line_segment, which appends the bytes and then raises the point count in the
 * header. An element picture walks its elements in stored order and passes nested boxes and line
 * pictures on to the functions that draw those alone. Pictures are blocks of 1-byte records, so
 * their record count is a byte count that the reads are checked against.
 */
#include "QuirePictures.h"

#include "QuireGeometry.h"
#include "QuireMemory.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kSegmentBytes = 2 * sizeof(quire_point);

quire_point Point(std::int32_t v, std::int32_t h)
{
    return {v, h};
}

void Segment(quire_memory_ref list, quire_point from, quire_point to)
{
    quire_add_line_segment(list, &from, &to);
}

// Scales value from origin by the ratio numerator : denominator; an equal
// ratio leaves it alone.
std::int32_t ScaleFrom(std::int32_t value, std::int32_t origin, std::int32_t numerator,
                       std::int32_t denominator)
{
    // A zero denominator also returns the value untouched, so an element picture with no width or
    // height of its own is placed but not stretched.
    if (numerator == denominator || denominator == 0)
        return value;
    std::int32_t relative = value - origin;
    // The ratio travels as one 32-bit number, numerator in the high half and denominator in the
    // low half, so both must fit 16 bits. With origin 10 and ratio 200 : 100, value 30 gives
    // relative 20, which scales to 40 and returns 50.
    quire_scale_value((numerator << 16) | (denominator & 0xFFFF), 0, &relative);
    return origin + relative;
}

std::int16_t ReadShort(const unsigned char* at)
{
    // Copied bytewise because a frame field need not be aligned for a 16-bit read.
    std::int16_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

quire_memory_ref quire_new_line_list(quire_memory_globals* globals)
{
    return quire_new_memory(globals, 1, sizeof(quire_line_list_header), 0, true);
}

std::int32_t quire_line_list_segments(quire_memory_ref list)
{
    // A null list, or one too short to hold its header, counts as empty.
    if (!list ||
        quire_get_memory_count(list) < static_cast<std::int32_t>(sizeof(quire_line_list_header)))
        return 0;
    quire_line_list_header header{};
    std::memcpy(&header, quire_memory_data(list), sizeof header);
    // Two points make one segment, so the 8 points of a box give 4.
    return header.point_count / 2;
}

// Segment n starts n times kSegmentBytes past the header. Nothing checks n here: it must be at
// least 0 and below quire_line_list_segments.
void quire_get_line_segment(quire_memory_ref list, std::int32_t n, quire_point* from,
                            quire_point* to)
{
    const unsigned char* at =
        quire_memory_data(list) + sizeof(quire_line_list_header) + n * kSegmentBytes;
    std::memcpy(from, at, sizeof *from);
    std::memcpy(to, at + sizeof(quire_point), sizeof *to);
}

void quire_add_line_segment(quire_memory_ref list, const quire_point* from, const quire_point* to)
{
    if (!list)
        return;
    auto* room = static_cast<unsigned char*>(quire_append_records(list, kSegmentBytes, false));
    std::memcpy(room, from, sizeof *from);
    std::memcpy(room + sizeof(quire_point), to, sizeof *to);
    quire_unlock_memory(list);
    // The header is looked up only after the append, so the pointer is good even if growing the
    // list moved its data.
    auto* header = reinterpret_cast<quire_line_list_header*>(quire_memory_data(list));
    header->point_count = static_cast<std::int16_t>(header->point_count + 2);
}

void quire_draw_picture_box(quire_memory_ref list, std::int32_t kind, std::int32_t inset,
                            const quire_rect* r)
{
    if (!list || kind == 3)
        return;
    // The inset comes off the far edges only: a box from 0,0 to right 100 and bottom 50 with inset
    // 1 has its corners at 99 and 49.
    const std::int32_t right = r->right - inset;
    const std::int32_t bottom = r->bottom - inset;
    Segment(list, Point(r->top, r->left), Point(r->top, right));
    Segment(list, Point(r->top, right), Point(bottom, right));
    Segment(list, Point(bottom, right), Point(bottom, r->left));
    Segment(list, Point(bottom, r->left), Point(r->top, r->left));
}

void quire_draw_line_picture(quire_memory_ref list, quire_memory_ref picture, const quire_rect* r)
{
    if (!list || !picture)
        return;
    const std::int32_t bytes = quire_get_memory_count(picture);
    if (bytes < static_cast<std::int32_t>(sizeof(quire_line_picture)))
        return;
    quire_line_picture header{};
    std::memcpy(&header, quire_memory_data(picture), sizeof header);
    // Only the points the block really holds are drawn.
    const std::int32_t held = (bytes - static_cast<std::int32_t>(sizeof header)) /
                              static_cast<std::int32_t>(sizeof(quire_point));
    const std::int32_t count = std::min<std::int32_t>(header.count, held);
    // A zero width or height gives no ratio to scale by, and fewer than two points make no
    // segment. A negative count also stops here, before it could become the size of the vector.
    if (header.width == 0 || header.height == 0 || count < 2)
        return;
    const std::int32_t rect_width = r->right - r->left;
    const std::int32_t rect_height = r->bottom - r->top;
    std::vector<quire_point> points(static_cast<std::size_t>(count));
    std::memcpy(points.data(), quire_memory_data(picture) + sizeof header,
                points.size() * sizeof(quire_point));
    for (quire_point& p : points) {
        // Points are relative to the picture's own top left, so they scale from 0 and are then
        // moved into the rectangle. With picture width 100 and a rectangle from 20 to 220, h 25
        // becomes 20 + 50 = 70.
        p.h = r->left + ScaleFrom(p.h, 0, rect_width, header.width);
        p.v = r->top + ScaleFrom(p.v, 0, rect_height, header.height);
    }
    // Pairs are not joined to each other: five points give segments 0-1 and 2-3, and the fifth is
    // dropped.
    for (std::int32_t i = 0; i + 1 < count; i += 2)
        Segment(list, points[i], points[i + 1]);
}

void quire_draw_element_picture(quire_memory_ref list, quire_memory_ref picture,
                                const quire_rect* r, bool stretch_h, bool stretch_v)
{
    if (!list || !picture)
        return;
    const std::int32_t bytes = quire_get_memory_count(picture);
    if (bytes < static_cast<std::int32_t>(sizeof(quire_element_picture)))
        return;
    quire_element_picture header{};
    std::memcpy(&header, quire_memory_data(picture), sizeof header);
    const std::int32_t rect_width = r->right - r->left;
    const std::int32_t rect_height = r->bottom - r->top;
    std::int32_t pen = 1;
    std::int32_t at = sizeof header;
    for (std::int32_t n = 0; n < header.count; ++n) {
        if (bytes - at < static_cast<std::int32_t>(sizeof(quire_picture_element)))
            break;
        quire_picture_element element{};
        std::memcpy(&element, quire_memory_data(picture) + at, sizeof element);
        // A size below the fixed part could stall the walk or send it backwards, and one past the
        // remaining bytes would read outside the block. Either ends the drawing, keeping what was
        // drawn so far.
        if (element.size < static_cast<std::int32_t>(sizeof element) || element.size > bytes - at)
            break;
        quire_rect e = element.rect;
        // The element moves into place before it is stretched, which is why the scaling below
        // takes the rectangle's edge as its origin. Left 10 in a rectangle at 100 becomes 110, and
        // doubling the width gives 120.
        quire_offset_rect(&e, r->left, r->top);
        const auto flags = static_cast<std::uint16_t>(element.flags);
        if (stretch_h) {
            if (!(flags & kQuireElementFixedWidth)) {
                if (!(flags & kQuireElementKeepNearEdge))
                    e.left = ScaleFrom(e.left, r->left, rect_width, header.width);
                e.right = ScaleFrom(e.right, r->left, rect_width, header.width);
            }
            // Pins come after scaling so that they win over it, even for a fixed width. Each moves
            // its own edge and leaves the opposite one where it is.
            if (flags & kQuireElementPinRight)
                e.right = r->right;
            if (flags & kQuireElementPinLeft)
                e.left = r->left;
        }
        if (stretch_v) {
            if (!(flags & kQuireElementFixedHeight)) {
                // The same keep-near-edge flag serves both directions: here it holds the top,
                // above it held the left.
                if (!(flags & kQuireElementKeepNearEdge))
                    e.top = ScaleFrom(e.top, r->top, rect_height, header.height);
                e.bottom = ScaleFrom(e.bottom, r->top, rect_height, header.height);
            }
            if (flags & kQuireElementPinBottom)
                e.bottom = r->bottom;
            if (flags & kQuireElementPinTop)
                e.top = r->top;
        }
        const std::int32_t payload = at + static_cast<std::int32_t>(sizeof element);
        switch (element.kind) {
        case 0:
        case 1:
        case 2:
        case 3:
            // The low byte must be exactly the draw-box value; the stretch flags sit in the high
            // byte and play no part.
            if ((element.flags & 0xFF) == kQuireElementDrawBox)
                quire_draw_picture_box(list, element.kind, element.value, &e);
            break;
        case kQuireElementLinePicture: {
            const std::int32_t length = element.size - static_cast<std::int32_t>(sizeof element);
            if (length > 0) {
                // The payload is itself a whole line picture, header included. It gets a block of
                // its own because quire_draw_line_picture takes a memory reference and checks its
                // count; the block is disposed right after drawing.
                quire_memory_ref nested =
                    quire_new_memory_from_bytes(quire_get_memory_globals(picture),
                                                quire_memory_data(picture) + payload, 1, length);
                quire_draw_line_picture(list, nested, &e);
                quire_dispose_memory(nested);
            }
            break;
        }
        case kQuireElementLine:
            Segment(list, Point(e.top, e.left), Point(e.bottom, e.right));
            break;
        case kQuireElementPen:
            pen = e.top;
            break;
        default:
            break;
        }
        // The step uses the stored size, so kinds that draw nothing are passed over correctly. An
        // element of 28 bytes with 12 of payload puts the next one 40 bytes on.
        at += element.size;
    }
    (void)pen; // segments carry no width: the pen is kept for a platform that strokes them
}

void quire_draw_item_frame(quire_memory_ref list, const std::uint8_t* frame, const quire_rect* r)
{
    if (!list)
        return;
    const std::uint8_t kind = frame[0];
    const std::uint8_t variant = frame[1];
    const std::int16_t pen = ReadShort(frame + 2);
    switch (kind) {
    case 1:
        quire_draw_picture_box(list, 1, pen, r);
        // Variant 4 adds a second right and bottom line one unit outside the box. With right 100
        // and pen 1 the box edge is at 99 and the extra line at 100; both start one unit in from
        // the top or left.
        if (variant == 4) {
            const std::int32_t right = r->right - pen + 1;
            const std::int32_t bottom = r->bottom - pen + 1;
            Segment(list, Point(r->top + 1, right), Point(bottom, right));
            Segment(list, Point(bottom, r->left + 1), Point(bottom, right));
        }
        break;
    // The remaining kinds draw a single edge on the rectangle itself, with no inset for the pen.
    case 2:
        Segment(list, Point(r->top, r->left), Point(r->top, r->right));
        break;
    case 3:
    case 5:
        Segment(list, Point(r->bottom, r->left), Point(r->bottom, r->right));
        break;
    case 4:
        Segment(list, Point(r->top, r->left), Point(r->bottom, r->left));
        break;
    default:
        break;
    }
}

std::int16_t quire_bitmap_row_bytes(std::int16_t width, std::int16_t depth)
{
    return static_cast<std::int16_t>(((width * depth + 31) >> 2) & ~3);
}

quire_memory_ref quire_new_bitmap(quire_memory_globals* globals, std::int16_t width,
                                  std::int16_t height, std::int16_t depth, std::uint32_t pixel)
{
    const std::int16_t row_bytes = quire_bitmap_row_bytes(width, depth);
    const std::int32_t pixels = height * row_bytes;
    quire_memory_ref bitmap = quire_new_memory(globals, 1, kQuireBitmapHeader + pixels, 0, true);
    unsigned char* at = quire_memory_data(bitmap);
    const std::uint32_t tag = 256;
    const std::int32_t resolution = 72 << 16;
    const quire_rect bounds{0, 0, height, width};
    // Fields are copied to fixed offsets because the stored header is 46 bytes, a length that a
    // struct with 32-bit members would pad.
    std::memcpy(at + kQuireBitmapTagAt, &tag, sizeof tag);
    std::memcpy(at + kQuireBitmapHResAt, &resolution, sizeof resolution);
    std::memcpy(at + kQuireBitmapVResAt, &resolution, sizeof resolution);
    std::memcpy(at + kQuireBitmapBoundsAt, &bounds, sizeof bounds);
    std::memcpy(at + kQuireBitmapWidthAt, &width, sizeof width);
    std::memcpy(at + kQuireBitmapHeightAt, &height, sizeof height);
    std::memcpy(at + kQuireBitmapDepthAt, &depth, sizeof depth);
    std::memcpy(at + kQuireBitmapRowBytesAt, &row_bytes, sizeof row_bytes);
    // The fill byte repeats the pixel from the low bit up: depth 2 and pixel 1 set bits 0, 2, 4
    // and 6, giving 0x55. Depth 0 must stay out, as the loop would not advance; depths above 8 get
    // no fill here.
    if (depth > 0 && depth < 9) {
        std::uint8_t byte = 0;
        const std::uint32_t value = pixel & ((1u << depth) - 1);
        for (std::int32_t bit = 0; bit < 8; bit += depth)
            byte = static_cast<std::uint8_t>(byte | (value << bit));
        std::memset(at + kQuireBitmapHeader, byte, static_cast<std::size_t>(pixels));
    }
    return bitmap;
}
