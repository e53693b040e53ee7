/*
 * Turns pictures held in memory blocks into a packed stream and back, moving a walker along that
 * stream one value at a time. Packing and unpacking come in pairs, and both halves of a pair must
 * make matching calls in the same order, because the walker's position is the only thing tying a
 * value to its field. Line, element and bitmap data are led by a byte length, where 0 stands for
 * no picture. An element picture can hold line pictures as payloads, so both forms share one pair
 * of body routines. Line and element pictures are rebuilt in zeroed buffers and copied to a new
 * memory block only once their sizes have been checked.
 */
#include "QuirePicturePacking.h"

#include "QuireMemory.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Element sizes in a picture include this fixed part, so a payload has size minus kElementSize
// bytes. The constant is signed so that comparisons with length - at stay signed.
constexpr std::int32_t kElementSize = sizeof(quire_picture_element);
// Packed data stands for at most this many bytes per byte it holds (repeat
// runs), so no count read from it is believed beyond that.
constexpr std::int64_t kMostBytesPerPackedByte = 512;

// A null reference counts as 0 bytes, so the packers treat a missing block and an empty one alike.
std::int32_t ByteCount(quire_memory_ref ref)
{
    return ref ? quire_get_memory_byte_size(ref) : 0;
}

// Guards allocations against lengths read from the stream. With 10 bytes left the limit is 10 *
// 512 + 64 = 5184, and with none left 1 to 64 still pass. Zero and negative counts are refused.
// The product is taken in 64 bits, so a large bytes_left cannot overflow it.
bool Believable(const quire_unpack_walker* walker, std::int64_t bytes)
{
    return bytes > 0 && bytes <= static_cast<std::int64_t>(std::max(walker->bytes_left, 0)) *
                                         kMostBytesPerPackedByte +
                                     64;
}

// The first bytes of value into the payload, as many as it holds.
void CopyInto(std::vector<std::uint8_t>& payload, const void* value, std::size_t size)
{
    // A payload shorter than the value takes only the leading bytes, and a longer one keeps its
    // zeros after them. This mirrors the packer, which zero-fills a short payload before packing
    // it as a full value.
    if (!payload.empty())
        std::memcpy(payload.data(), value, std::min(payload.size(), size));
}

quire_memory_ref NewBytes(quire_memory_globals* globals, std::int32_t id, std::int32_t count)
{
    return quire_new_memory_with_id(globals, 1, count, 0, id, true);
}

// The caller must have checked that length covers the header, since the header is copied out
// unconditionally. Structures go through memcpy because a payload inside an element picture need
// not be aligned for them.
void PackLinePictureBody(quire_unpack_walker* walker, const std::uint8_t* bytes,
                         std::int32_t length)
{
    quire_line_picture header{};
    std::memcpy(&header, bytes, sizeof header);
    quire_pack_num(walker, kQuirePackShort, header.width);
    quire_pack_num(walker, kQuirePackShort, header.height);
    quire_pack_num(walker, kQuirePackShort, static_cast<std::int16_t>(header.field));
    // The count goes out as stored, even if it exceeds the points that length can hold. Given the
    // same length, the reader limits it by the same division, so both sides agree on how many
    // points follow.
    quire_pack_num(walker, kQuirePackShort, header.count);
    const std::int32_t held = (length - static_cast<std::int32_t>(sizeof header)) /
                              static_cast<std::int32_t>(sizeof(quire_point));
    for (std::int32_t i = 0; i < std::min<std::int32_t>(header.count, held); ++i) {
        quire_point p{};
        std::memcpy(&p, bytes + sizeof header + i * sizeof p, sizeof p);
        quire_pack_num(walker, kQuirePackLong, p.v);
        quire_pack_num(walker, kQuirePackLong, p.h);
    }
}

// Reads a line picture's body into bytes of capacity; answers the bytes it
// fills.
std::int32_t UnpackLinePictureBody(quire_unpack_walker* walker, std::uint8_t* bytes,
                                   std::int32_t capacity)
{
    quire_line_picture header{};
    header.width = static_cast<std::int16_t>(quire_unpack_num(walker));
    header.height = static_cast<std::int16_t>(quire_unpack_num(walker));
    header.field = static_cast<std::uint16_t>(quire_unpack_num(walker));
    header.count = static_cast<std::int16_t>(quire_unpack_num(walker));
    // The four header values are taken from the walker before this test, so they are consumed even
    // when there is no room to store them.
    if (capacity < static_cast<std::int32_t>(sizeof header))
        return 0;
    const std::int32_t room = (capacity - static_cast<std::int32_t>(sizeof header)) /
                              static_cast<std::int32_t>(sizeof(quire_point));
    // With room for 3 points, a stored count of 5 becomes 3 and a count of -1 becomes 0. The
    // limited count is written back to the header, so the rebuilt picture does not claim points
    // beyond its buffer.
    const std::int32_t count = std::clamp<std::int32_t>(header.count, 0, room);
    header.count = static_cast<std::int16_t>(count);
    std::memcpy(bytes, &header, sizeof header);
    for (std::int32_t i = 0; i < count; ++i) {
        quire_point p{};
        p.v = quire_unpack_num(walker);
        p.h = quire_unpack_num(walker);
        std::memcpy(bytes + sizeof header + i * sizeof p, &p, sizeof p);
    }
    return static_cast<std::int32_t>(sizeof header) +
           count * static_cast<std::int32_t>(sizeof(quire_point));
}

} // namespace

void quire_pack_line_picture(quire_unpack_walker* walker, quire_memory_ref picture)
{
    const std::int32_t length = ByteCount(picture);
    // A block too short for a header is packed like a missing one, as a single 0, which the
    // unpacker answers with null.
    if (length < static_cast<std::int32_t>(sizeof(quire_line_picture))) {
        quire_pack_num(walker, kQuirePackLong, 0);
        return;
    }
    // This is the block's full length, though only the header and points follow. Bytes after the
    // last point are not packed and come back as zeros.
    quire_pack_num(walker, kQuirePackLong, length);
    std::vector<std::uint8_t> bytes(quire_memory_data(picture),
                                    quire_memory_data(picture) + length);
    PackLinePictureBody(walker, bytes.data(), length);
}

quire_memory_ref quire_unpack_line_picture(quire_unpack_walker* walker,
                                           quire_memory_globals* globals, std::int32_t id)
{
    const std::int32_t length = quire_unpack_num(walker);
    if (length == 0)
        return nullptr;
    // A length that is negative or beyond belief gives an empty buffer, which then fails the size
    // test below along with lengths shorter than a header.
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(Believable(walker, length) ? length : 0), 0);
    std::uint8_t scratch[sizeof(quire_line_picture)] = {};
    if (bytes.size() < sizeof scratch) {
        // Too small or beyond belief: read and drop, so the stream stays aligned.
        UnpackLinePictureBody(walker, scratch, 0);
        return nullptr;
    }
    // The returned byte count is not needed, because the block keeps the full stored length and
    // whatever the points leave over stays zero.
    UnpackLinePictureBody(walker, bytes.data(), length);
    quire_memory_ref picture = NewBytes(globals, id, length);
    std::memcpy(quire_memory_data(picture), bytes.data(), bytes.size());
    return picture;
}

void quire_pack_element_picture(quire_unpack_walker* walker, quire_memory_ref picture)
{
    const std::int32_t length = ByteCount(picture);
    if (length < static_cast<std::int32_t>(sizeof(quire_element_picture))) {
        quire_pack_num(walker, kQuirePackLong, 0);
        return;
    }
    std::vector<std::uint8_t> bytes(quire_memory_data(picture),
                                    quire_memory_data(picture) + length);
    quire_element_picture header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    quire_pack_num(walker, kQuirePackLong, length);
    quire_pack_num(walker, kQuirePackShort, header.width);
    quire_pack_num(walker, kQuirePackShort, header.height);
    quire_pack_num(walker, kQuirePackShort, static_cast<std::int16_t>(header.field));
    quire_pack_num(walker, kQuirePackShort, header.count);
    std::int32_t at = sizeof header;
    // Elements have no fixed stride: at moves by each element's own size. The walk ends early when
    // the rest cannot hold an element's fixed part, or when a size is below that part or runs past
    // the block. A size below the fixed part must stop it, since a size of 0 would keep at on the
    // same element.
    for (std::int32_t n = 0; n < header.count; ++n) {
        if (length - at < kElementSize)
            break;
        quire_picture_element e{};
        std::memcpy(&e, bytes.data() + at, sizeof e);
        if (e.size < kElementSize || e.size > length - at)
            break;
        quire_pack_num(walker, kQuirePackShort, e.kind);
        quire_pack_num(walker, kQuirePackShort, e.flags);
        quire_pack_num(walker, kQuirePackLong, e.value);
        // The size goes ahead of the payload because the reader derives the payload's length from
        // it, and from the kind how to read it.
        quire_pack_num(walker, kQuirePackLong, e.size);
        quire_pack_rect(walker, &e.rect);
        const std::uint8_t* payload = bytes.data() + at + kElementSize;
        const std::int32_t payload_size = e.size - kElementSize;
        if (payload_size > 0) {
            switch (e.kind) {
            case kQuireElementLinePicture:
                if (payload_size >= static_cast<std::int32_t>(sizeof(quire_line_picture)))
                    PackLinePictureBody(walker, payload, payload_size);
                break;
            // These kinds are packed as one 32-bit number. A 6-byte payload sends its first 4
            // bytes, and the last 2 come back as zeros.
            case 7:
            case 10: {
                std::int32_t value = 0;
                std::memcpy(&value, payload, std::min<std::size_t>(sizeof value, payload_size));
                quire_pack_num(walker, kQuirePackLong, value);
                break;
            }
            // A colour is four 16-bit parts, 8 bytes in all; a shorter payload leaves the
            // remaining parts 0.
            case 9:
            case 11:
            case 12: {
                std::uint16_t color[4] = {};
                std::memcpy(color, payload, std::min<std::size_t>(sizeof color, payload_size));
                quire_pack_color(walker, color);
                break;
            }
            // A 16-bit number followed by a byte run. The run is packed even when nothing is left
            // for it, so a 2-byte payload still sends a run of 0 bytes.
            case 14: {
                std::int16_t value = 0;
                std::memcpy(&value, payload, std::min<std::size_t>(sizeof value, payload_size));
                quire_pack_num(walker, kQuirePackShort, value);
                quire_pack_bytes(walker, payload + 2, std::max(payload_size - 2, 0));
                break;
            }
            // The payload of these kinds is not packed, but the size already sent still counts it.
            // The reader restores an element of the same size with a zeroed payload, so the
            // elements after it keep their offsets.
            case 6:
            case 13:
                break;
            default:
                quire_pack_bytes(walker, payload, payload_size);
                break;
            }
        }
        at += e.size;
    }
}

quire_memory_ref quire_unpack_element_picture(quire_unpack_walker* walker,
                                              quire_memory_globals* globals, std::int32_t id)
{
    const std::int32_t length = quire_unpack_num(walker);
    if (length == 0)
        return nullptr;
    quire_element_picture header{};
    header.width = static_cast<std::int16_t>(quire_unpack_num(walker));
    header.height = static_cast<std::int16_t>(quire_unpack_num(walker));
    header.field = static_cast<std::uint16_t>(quire_unpack_num(walker));
    header.count = static_cast<std::int16_t>(quire_unpack_num(walker));
    // When the length does not fit, no buffer is made, the loop below reads at most one element,
    // and the answer is null.
    const bool fits =
        Believable(walker, length) && length >= static_cast<std::int32_t>(sizeof header);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fits ? length : 0), 0);
    if (fits)
        std::memcpy(bytes.data(), &header, sizeof header);
    std::int32_t at = sizeof header;
    std::int32_t read = 0;
    for (std::int32_t n = 0; n < header.count; ++n) {
        // The stored count may promise more elements than the data holds, so the end of the data
        // also ends the loop.
        if (walker->bytes_left <= 0 || quire_get_packed_size(walker) == 0)
            break;
        quire_picture_element e{};
        e.kind = static_cast<std::int16_t>(quire_unpack_num(walker));
        e.flags = static_cast<std::int16_t>(quire_unpack_num(walker));
        e.value = quire_unpack_num(walker);
        e.size = quire_unpack_num(walker);
        quire_unpack_rect(walker, &e.rect);
        // A stored size below the element's own has no payload (and ends the
        // picture below); taken apart first, no stored size overflows.
        const std::int32_t payload_size = e.size < kElementSize ? 0 : e.size - kElementSize;
        // An unbelievable size leaves the payload empty while payload_size keeps its value. With
        // 10 bytes left, a payload of 6000 is over the limit of 5184, so the mismatch between 0
        // and 6000 ends the picture after this element.
        std::vector<std::uint8_t> payload(static_cast<std::size_t>(
            payload_size > 0 && Believable(walker, payload_size) ? payload_size : 0));
        if (payload_size > 0) {
            switch (e.kind) {
            case kQuireElementLinePicture:
                UnpackLinePictureBody(walker, payload.data(),
                                      static_cast<std::int32_t>(payload.size()));
                break;
            case 7:
            case 10: {
                const std::int32_t value = quire_unpack_num(walker);
                CopyInto(payload, &value, sizeof value);
                break;
            }
            case 9:
            case 11:
            case 12: {
                std::uint16_t color[4] = {};
                quire_unpack_color(walker, color);
                CopyInto(payload, color, sizeof color);
                break;
            }
            // Packing sends a run after the number whatever the payload size, so both branches
            // below make a call for it.
            case 14: {
                const auto value = static_cast<std::int16_t>(quire_unpack_num(walker));
                CopyInto(payload, &value, sizeof value);
                if (payload.size() > 2)
                    quire_unpack_bytes(walker, payload.data() + 2,
                                       static_cast<std::int32_t>(payload.size()) - 2);
                else
                    quire_unpack_memory(walker, nullptr);
                break;
            }
            case 6:
            case 13:
                break;
            default:
                if (payload.empty())
                    quire_unpack_memory(walker, nullptr);
                else
                    quire_unpack_bytes(walker, payload.data(),
                                       static_cast<std::int32_t>(payload.size()));
                break;
            }
        }
        // Elements step by their sizes; one that does not fit ends the picture.
        if (!fits || e.size < kElementSize || e.size > length - at ||
            payload.size() != static_cast<std::size_t>(std::max(payload_size, 0)))
            break;
        // The test above ensures that e.size fits between at and length, so neither this copy nor
        // the payload's can run past the buffer.
        std::memcpy(bytes.data() + at, &e, sizeof e);
        if (!payload.empty())
            std::memcpy(bytes.data() + at + kElementSize, payload.data(), payload.size());
        at += e.size;
        ++read;
    }
    if (!fits)
        return nullptr;
    // Only elements actually copied are counted. If 5 were promised and the third did not fit, the
    // count becomes 2, while the block keeps its full length with zeros after the second element.
    header.count = static_cast<std::int16_t>(read);
    std::memcpy(bytes.data(), &header, sizeof header);
    quire_memory_ref picture = NewBytes(globals, id, length);
    std::memcpy(quire_memory_data(picture), bytes.data(), bytes.size());
    return picture;
}

// The bitmap and its colour data are two independent records, each a length and then a byte run.
// An empty one sends only the 0, and no run follows it.
void quire_pack_bitmap(quire_unpack_walker* walker, quire_memory_ref bitmap, quire_memory_ref color)
{
    const std::int32_t length = ByteCount(bitmap);
    quire_pack_num(walker, kQuirePackLong, length);
    if (length > 0)
        quire_pack_bytes(walker, quire_memory_data(bitmap), length);
    const std::int32_t color_length = ByteCount(color);
    quire_pack_num(walker, kQuirePackLong, color_length);
    if (color_length > 0)
        quire_pack_bytes(walker, quire_memory_data(color), color_length);
}

// Either result can be null without the other: a refused bitmap does not stop the colour data from
// being read. The colour reference is cleared first, so the caller gets null whenever no colour
// block is made.
quire_memory_ref quire_unpack_bitmap(quire_unpack_walker* walker, quire_memory_globals* globals,
                                     std::int32_t id, quire_memory_ref* color)
{
    *color = nullptr;
    quire_memory_ref bitmap = nullptr;
    const std::int32_t length = quire_unpack_num(walker);
    if (length > 0) {
        std::int32_t run = 0;
        // The run's own byte count is compared with the stored length before a block of that
        // length is made and filled. A length of 200 before a run of 180 is refused. The bitmap
        // must also reach its header size, while colour data has no such minimum.
        quire_peek_bytes(walker, &run);
        // The record is exactly its run: a count that disagrees is not
        // believed.
        if (run == length && length >= kQuireBitmapHeader) {
            bitmap = NewBytes(globals, id, length);
            quire_unpack_memory(walker, bitmap);
        } else {
            quire_unpack_memory(walker, nullptr);
        }
    }
    const std::int32_t color_length = quire_unpack_num(walker);
    if (color_length > 0) {
        std::int32_t run = 0;
        quire_peek_bytes(walker, &run);
        if (run == color_length) {
            *color = NewBytes(globals, id, color_length);
            quire_unpack_memory(walker, *color);
        } else {
            quire_unpack_memory(walker, nullptr);
        }
    }
    return bitmap;
}

// No level is written here, so the caller has to see that the reader gets one matching these
// fields. The order below is the order in which quire_unpack_picture_fields reads them.
void quire_pack_picture_fields(quire_unpack_walker* walker, const quire_picture_fields* f)
{
    quire_pack_num(walker, kQuirePackShort, f->shorts_a[0]);
    quire_pack_num(walker, kQuirePackShort, f->shorts_a[1]);
    quire_pack_num(walker, kQuirePackLong, f->longs_a[0]);
    quire_pack_num(walker, kQuirePackLong, f->longs_a[1]);
    quire_pack_rect(walker, &f->rect);
    quire_pack_num(walker, kQuirePackLong, f->long_b);
    for (const std::int16_t value : f->shorts_b)
        quire_pack_num(walker, kQuirePackShort, value);
}

// The level decides how much is read: below 3 nothing, at 3 the fields up to the rectangle, at 4
// also long_b and four shorts, and from 5 on six shorts. Fields not read keep what the caller put
// there, so f should hold sensible values beforehand. A level that differs from the packed data
// would leave the walker at the wrong place for whatever is read next.
void quire_unpack_picture_fields(quire_unpack_walker* walker, std::int16_t level,
                                 quire_picture_fields* f)
{
    if (level < 3)
        return;
    f->shorts_a[0] = static_cast<std::int16_t>(quire_unpack_num(walker));
    f->shorts_a[1] = static_cast<std::int16_t>(quire_unpack_num(walker));
    f->longs_a[0] = quire_unpack_num(walker);
    f->longs_a[1] = quire_unpack_num(walker);
    quire_unpack_rect(walker, &f->rect);
    if (level < 4)
        return;
    f->long_b = quire_unpack_num(walker);
    const int shorts = level >= 5 ? 6 : 4;
    for (int i = 0; i < shorts; ++i)
        f->shorts_b[i] = static_cast<std::int16_t>(quire_unpack_num(walker));
}
