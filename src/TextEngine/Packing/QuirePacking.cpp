/*
 * Packs numbers, byte blocks and small structures into a compact byte stream, and reads them back.
 * A number is a code byte followed by upper-case hex digits, and a value equal to the one before
 * it shrinks to a single flagged code byte. One walker carries the cursor, the last value and any
 * owed repeats through a whole pass. Packing starts with quire_init_unpack, which locks the data,
 * and finishes with quire_end_pack, which folds repeats, trims and unlocks. The stream holds no
 * field names or element counts, so a reader must ask for items in the order they were written.
 */
#include "QuirePacking.h"

#include "QuireMemory.h"
#include "QuireRun.h"

#include <algorithm>
#include <cstring>

namespace {

// Free room a number needs, and what the buffer grows by when it lacks it.
constexpr std::int32_t kNumberRoom = 10;
// Larger than the room a number needs, so a series of small writes resizes the buffer rarely.
constexpr std::int32_t kNumberGrowth = 300;
// Covers the header of a byte run: code byte, at most eight hex digits and the separator.
constexpr std::int32_t kRunRoom = 11;
// Added to the run's own length, so at least 300 bytes stay free once the run is written.
constexpr std::int32_t kRunGrowth = 311;
// The repeat count is stored in one byte; a longer streak is split into several runs.
constexpr std::int32_t kMaxRepeatRun = 127;

// Lower-case letters do not count, which matches what quire_pack_hex16 writes. The first byte
// outside this set ends a number.
bool IsHexDigit(std::uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Compares the low four bits, so a code that carries repeat flags is still recognised.
bool IsNumberCode(std::uint8_t code)
{
    const std::uint8_t low = code & 0x0F;
    return low == kQuirePackShort || low == kQuirePackLong;
}

// Digits of an unsigned value without leading zeros; '0' for zero.
std::int32_t WriteDigits(std::uint32_t value, std::uint8_t* out)
{
    // Shared by both halves, so zeros inside the number survive: 0x10002 gives "1" from the high
    // half and "0002" from the low one.
    bool started = false;
    std::int32_t n = quire_pack_hex16(static_cast<std::uint16_t>(value >> 16), out, &started);
    n += quire_pack_hex16(static_cast<std::uint16_t>(value & 0xFFFF), out + n, &started);
    if (n == 0)
        out[n++] = '0';
    return n;
}

// Hex digits only (no sign) among the first `available` bytes.
std::int32_t ParseDigits(const std::uint8_t* text, std::int32_t available, std::uint32_t* value)
{
    // With no digit at all the value is 0 and nothing is used. Beyond eight digits the highest
    // bits are shifted out.
    std::uint32_t result = 0;
    std::int32_t used = 0;
    while (used < available && IsHexDigit(text[used]))
        result = (result << 4) | static_cast<std::uint32_t>(quire_hex_value(text[used++]));
    *value = result;
    return used;
}

// Makes room for `need` more bytes, growing by `growth` when short.
void EnsurePackRoom(quire_unpack_walker* walker, std::int32_t need, std::int32_t growth)
{
    // Grows once and does not check again, so growth must cover the shortfall. It is counted in
    // records but added to bytes_left as bytes, which requires a buffer of one-byte records.
    if (walker->bytes_left >= need)
        return;
    quire_set_memory_count(walker->data, quire_get_memory_count(walker->data) + growth);
    walker->bytes_left += growth;
    // Resizing may leave the old pointer stale, so the cursor is rebuilt from the position, which
    // stays valid.
    walker->current = quire_memory_data(walker->data) + walker->position;
}

// Does no bounds check: EnsurePackRoom must have run first. Pointer, position and remaining room
// have to move together, here and in Consume.
void Put(quire_unpack_walker* walker, const std::uint8_t* bytes, std::int32_t length)
{
    std::memcpy(walker->current, bytes, static_cast<std::size_t>(length));
    walker->current += length;
    walker->position += length;
    walker->bytes_left -= length;
}

void Consume(quire_unpack_walker* walker, std::int32_t length)
{
    walker->current += length;
    walker->position += length;
    walker->bytes_left -= length;
}

// The byte run at `at` (bounded by `left`): its header length and content
// length, the content cut to what the data holds. False when `at` is no run.
bool ReadRunHeader(const std::uint8_t* at, std::int32_t left, std::int32_t* header,
                   std::int32_t* length)
{
    // The length test comes first so that an exhausted walker is not read. On false both outputs
    // keep their former values.
    if (left <= 0 || at[0] != kQuirePackBytes)
        return false;
    std::uint32_t stated = 0;
    std::int32_t used = 1 + ParseDigits(at + 1, left - 1, &stated);
    // The separator keeps content that begins with a hex digit from being read as part of the
    // length. A header of code, "1F" and separator is 4 bytes long and announces 31 bytes.
    if (used < left && at[used] == kQuirePackRunSeparator)
        ++used;
    // Compared as unsigned, so a huge stated length such as FFFFFFFF is cut to the room left
    // instead of turning negative.
    const std::uint32_t room = static_cast<std::uint32_t>(left - used);
    *header = used;
    *length = static_cast<std::int32_t>(std::min(stated, room));
    return true;
}

// Moves past every item up to and including the end code.
void SkipToEnd(quire_unpack_walker* walker)
{
    // Goes item by item instead of searching for the end code, because the content of a byte run
    // may hold the same byte. Without an end code it stops where the data ends.
    while (walker->bytes_left > 0) {
        const std::uint8_t b = *walker->current;
        std::int32_t header = 0;
        std::int32_t length = 0;
        if (b == kQuirePackEnd) {
            Consume(walker, 1);
            return;
        }
        if (ReadRunHeader(walker->current, walker->bytes_left, &header, &length)) {
            Consume(walker, header + length);
        } else if (IsNumberCode(b)) {
            // Cleared beforehand so that the call reads the stream instead of paying out an owed
            // repeat, and afterwards so that a repeat run is skipped as a whole.
            walker->repeats_left = 0;
            quire_unpack_num(walker);
            walker->repeats_left = 0;
        } else {
            Consume(walker, 1);
        }
    }
}

} // namespace

// Writes at most four digits, highest first, with no terminator. The caller's flag tells whether a
// digit has already been written; while it is false zeros are dropped, so the value 0 can yield no
// digits.
std::int32_t quire_pack_hex16(std::uint16_t value, std::uint8_t* buffer, bool* started)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::int32_t n = 0;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const int digit = (value >> shift) & 0xF;
        if (digit == 0 && !*started)
            continue;
        *started = true;
        buffer[n++] = static_cast<std::uint8_t>(kDigits[digit]);
    }
    return n;
}

// Answers the bytes used, sign included. A null value pointer just measures the number, as
// quire_get_packed_size does.
std::int32_t quire_parse_hex(const std::uint8_t* text, std::int32_t available, std::int32_t* value)
{
    std::int32_t used = 0;
    const bool negative = available > 0 && text[0] == '-';
    if (negative)
        ++used;
    std::uint32_t magnitude = 0;
    used += ParseDigits(text + used, available - used, &magnitude);
    // Negated as unsigned so that "-80000000" gives the lowest 32-bit value without signed
    // overflow.
    if (value)
        *value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
    return used;
}

// Answers 0 for other characters too, so a caller that must tell them from '0' has to test first,
// as ParseDigits does.
std::int32_t quire_hex_value(std::uint8_t character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    return 0;
}

// Serves packing and unpacking alike. The lock taken here lasts for the whole walk and is released
// by quire_end_pack or by the caller when reading.
void quire_init_unpack(quire_unpack_walker* walker, quire_memory_ref ref, std::int32_t offset)
{
    *walker = quire_unpack_walker{};
    walker->data = ref;
    walker->start_offset = offset;
    walker->position = offset;
    // An offset at or past the end leaves no bytes: a reader then gets zeros, and a packer grows
    // the buffer on its first write.
    walker->bytes_left = std::max(quire_get_memory_byte_size(ref) - offset, 0);
    walker->current = static_cast<std::uint8_t*>(quire_lock_memory(ref)) + offset;
}

void quire_pack_num(quire_unpack_walker* walker, std::int16_t code, std::int32_t value)
{
    EnsurePackRoom(walker, kNumberRoom, kNumberGrowth);
    // A zero current_code means no number has been written yet, so the first is spelled out. The
    // codes may differ, since the repeat byte carries its own: a long 5 after a short 5 is still a
    // repeat.
    if (walker->current_code != 0 && value == walker->last_value) {
        const std::uint8_t repeat = static_cast<std::uint8_t>(code | kQuirePackRepeat);
        Put(walker, &repeat, 1);
    } else {
        // Exactly enough for the longest number: code, minus sign and eight digits.
        std::uint8_t bytes[kNumberRoom];
        std::int32_t n = 0;
        bytes[n++] = static_cast<std::uint8_t>(code);
        // Sign and magnitude keep small negatives short: -1 takes "-1" instead of eight digits.
        // The unsigned negation also handles the lowest 32-bit value.
        std::uint32_t magnitude = static_cast<std::uint32_t>(value);
        if (value < 0) {
            bytes[n++] = '-';
            magnitude = 0u - magnitude;
        }
        n += WriteDigits(magnitude, bytes + n);
        Put(walker, bytes, n);
    }
    walker->current_code = code;
    walker->last_value = value;
}

// An empty run leaves no trace in the stream, so the reader finds the next item in its place. Runs
// do not touch last_value, so a number after one can still repeat the number before it.
void quire_pack_bytes(quire_unpack_walker* walker, const void* data, std::int32_t length)
{
    if (length <= 0)
        return;
    EnsurePackRoom(walker, length + kRunRoom, length + kRunGrowth);
    std::uint8_t header[kRunRoom];
    std::int32_t n = 0;
    header[n++] = kQuirePackBytes;
    n += WriteDigits(static_cast<std::uint32_t>(length), header + n);
    header[n++] = kQuirePackRunSeparator;
    Put(walker, header, n);
    Put(walker, static_cast<const std::uint8_t*>(data), length);
}

// Components go in as unsigned, so 0xFFFF becomes "FFFF" and not "-1". Four of them take 5 bytes
// for the first and, once quire_end_pack has folded the other three, 2 more.
void quire_pack_color(quire_unpack_walker* walker, const std::uint16_t* color)
{
    for (int i = 0; i < 4; ++i)
        quire_pack_num(walker, kQuirePackShort, color[i]);
}

void quire_pack_long_pair(quire_unpack_walker* walker, const std::int32_t* pair)
{
    quire_pack_num(walker, kQuirePackLong, pair[0]);
    quire_pack_num(walker, kQuirePackLong, pair[1]);
}

// The order top, left, bottom, right is part of the format; quire_unpack_rect reads it the same
// way.
void quire_pack_rect(quire_unpack_walker* walker, const quire_rect* rect)
{
    quire_pack_num(walker, kQuirePackLong, rect->top);
    quire_pack_num(walker, kQuirePackLong, rect->left);
    quire_pack_num(walker, kQuirePackLong, rect->bottom);
    quire_pack_num(walker, kQuirePackLong, rect->right);
}

// Elements are copied out bytewise, so data needs no alignment. Shorts are sign-extended; any
// other code is taken as four-byte elements.
void quire_pack_array(quire_unpack_walker* walker, const void* data, std::int32_t n,
                      std::int16_t code)
{
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t value = 0;
        if (code == kQuirePackShort) {
            std::int16_t element;
            std::memcpy(&element, static_cast<const std::uint8_t*>(data) + 2 * i, 2);
            value = element;
        } else {
            std::memcpy(&value, static_cast<const std::uint8_t*>(data) + 4 * i, 4);
        }
        quire_pack_num(walker, code, value);
    }
}

// The count is answered and not written to the stream; the caller must keep it for
// quire_unpack_runs. byte_counter, when given, grows by the unpacked size.
std::int32_t quire_pack_runs(quire_unpack_walker* walker, quire_memory_ref runs,
                             std::int32_t* byte_counter)
{
    const std::int32_t count = quire_get_memory_count(runs);
    if (byte_counter)
        *byte_counter += quire_get_memory_byte_size(runs);
    // Locked because the pointer is held while quire_pack_num may grow the pack buffer.
    const auto* run = static_cast<const quire_run*>(quire_lock_memory(runs));
    for (std::int32_t i = 0; i < count; ++i) {
        quire_pack_num(walker, kQuirePackLong, run[i].offset);
        quire_pack_num(walker, kQuirePackShort, run[i].index);
    }
    quire_unlock_memory(runs);
    return count;
}

// Starts at record 1. Record 0 is left out, and quire_unpack_rect_list has the bounds recomputed
// after reading the others.
std::int32_t quire_pack_rect_list(quire_unpack_walker* walker, quire_shape shape)
{
    const std::int32_t count = quire_count_shape_rects(shape);
    const auto* rects = static_cast<const quire_rect*>(quire_lock_memory(shape));
    for (std::int32_t i = 1; i <= count; ++i)
        quire_pack_rect(walker, &rects[i]);
    quire_unlock_memory(shape);
    return count;
}

// Written field by field in a fixed order that quire_unpack_line_pieces mirrors; a change to one
// needs the same change in the other.
void quire_pack_line_pieces(quire_unpack_walker* walker, const quire_line_piece* pieces,
                            std::int32_t n)
{
    for (std::int32_t i = 0; i < n; ++i) {
        const quire_line_piece& piece = pieces[i];
        quire_pack_num(walker, kQuirePackShort, piece.start);
        quire_pack_num(walker, kQuirePackShort, piece.tab_value);
        quire_pack_num(walker, kQuirePackShort, piece.baseline);
        quire_pack_num(walker, kQuirePackShort, piece.flags);
        quire_pack_num(walker, kQuirePackLong, piece.area);
        quire_pack_rect(walker, &piece.rect);
    }
}

// A null or empty block writes nothing, so quire_unpack_memory answers 0 at that place, unless
// another byte run follows.
void quire_pack_memory(quire_unpack_walker* walker, quire_memory_ref ref)
{
    if (!ref)
        return;
    const std::int32_t length = quire_get_memory_byte_size(ref);
    if (length <= 0)
        return;
    // Locked, so that growing the buffer cannot move or spill it.
    const void* bytes = quire_lock_memory(ref);
    quire_pack_bytes(walker, bytes, length);
    quire_unlock_memory(ref);
}

quire_memory_ref quire_end_pack(quire_unpack_walker* walker)
{
    EnsurePackRoom(walker, 1, 1);
    const std::uint8_t end = kQuirePackEnd;
    Put(walker, &end, 1);

    // Fetched after the last growth. The stream is then compacted in place: the write index w
    // cannot overtake the read index r, because each item keeps its size or shrinks.
    std::uint8_t* data = quire_memory_data(walker->data);
    const std::int32_t stop = walker->position;
    // Begins at this walk's own start, so blocks packed earlier into the same buffer stay as they
    // are.
    std::int32_t r = walker->start_offset;
    std::int32_t w = walker->start_offset;
    while (r < stop) {
        const std::uint8_t b = data[r];
        if (b & kQuirePackRepeat) {
            std::int32_t n = 1;
            // Just identical bytes join, so short and long repeats are not mixed. A streak of 200
            // becomes runs of 127 and 73, four bytes in all.
            while (r + n < stop && data[r + n] == b && n < kMaxRepeatRun)
                ++n;
            // A run takes two bytes, flagged code and count, so folding two repeats would gain
            // nothing.
            if (n >= 3) {
                data[w++] = static_cast<std::uint8_t>(b | kQuirePackRepeatRun);
                data[w++] = static_cast<std::uint8_t>(n);
            } else {
                for (std::int32_t i = 0; i < n; ++i)
                    data[w++] = b;
            }
            r += n;
        } else if (b == kQuirePackShort || b == kQuirePackLong) {
            // The number is copied whole, sign and digits included, so that none of its bytes is
            // tested as a code.
            data[w++] = data[r++];
            if (r < stop && data[r] == '-')
                data[w++] = data[r++];
            while (r < stop && IsHexDigit(data[r]))
                data[w++] = data[r++];
        } else if (b == kQuirePackBytes) {
            std::int32_t header = 0;
            std::int32_t length = 0;
            // The run is moved as one piece, so its content is not mistaken for codes. Source and
            // target can overlap, hence memmove.
            ReadRunHeader(data + r, stop - r, &header, &length);
            std::memmove(data + w, data + r, static_cast<std::size_t>(header + length));
            w += header + length;
            r += header + length;
        } else {
            data[w++] = data[r++];
            if (b == kQuirePackEnd)
                break;
        }
    }
    walker->position = w;
    walker->bytes_left = 0;
    walker->current = data + w;
    // Cuts off the spare room, which leaves the end code as the last byte; the next block can be
    // appended right there.
    quire_set_memory_count(walker->data, w);
    quire_unlock_memory(walker->data);
    return walker->data;
}

// Appends to pack_buffer and answers that same reference. Several blocks can follow one another,
// each closed by its own end code.
quire_memory_ref quire_pack_memory_block(quire_memory_ref source, quire_memory_ref pack_buffer,
                                         std::int16_t element_code)
{
    quire_unpack_walker walker;
    quire_init_unpack(&walker, pack_buffer, quire_get_memory_count(pack_buffer));
    if (element_code == kQuirePackBytes) {
        quire_pack_memory(&walker, source);
    } else {
        const std::int32_t width = element_code == kQuirePackShort ? 2 : 4;
        // Whole elements count: 7 bytes packed as shorts give 3 elements, and the odd byte is not
        // stored.
        const std::int32_t n = quire_get_memory_byte_size(source) / width;
        for (std::int32_t i = 0; i < n; ++i) {
            std::int32_t value = 0;
            // Fetched anew in each round, so no pointer into the source is held while packing
            // resizes the buffer.
            const std::uint8_t* at = quire_memory_data(source) + width * i;
            if (width == 2) {
                std::int16_t element;
                std::memcpy(&element, at, 2);
                value = element;
            } else {
                std::memcpy(&value, at, 4);
            }
            quire_pack_num(&walker, element_code, value);
        }
    }
    return quire_end_pack(&walker);
}

std::int32_t quire_unpack_num(quire_unpack_walker* walker)
{
    // Repeats owed from an earlier run are paid out before the stream is read further.
    if (walker->repeats_left > 0) {
        --walker->repeats_left;
        return walker->last_value;
    }
    if (walker->bytes_left <= 0)
        return 0;
    const std::uint8_t b = *walker->current;
    // Answers 0 without moving, so a byte run or the end code stays in place for whoever reads
    // next. Reading past the last number therefore gives zeros.
    if (!IsNumberCode(b))
        return 0;
    std::int32_t result = walker->last_value;
    Consume(walker, 1);
    if (b & kQuirePackRepeat) {
        if ((b & kQuirePackRepeatRun) && walker->bytes_left > 0) {
            const std::int32_t n = *walker->current;
            Consume(walker, 1);
            // This call delivers the first of the n values, so a count of 5 leaves 4 owed.
            walker->repeats_left = static_cast<std::int16_t>(std::max(n - 1, 0));
        }
    } else {
        Consume(walker, quire_parse_hex(walker->current, walker->bytes_left, &result));
    }
    walker->current_code = static_cast<std::int16_t>(b & 0x0F);
    walker->last_value = result;
    return result;
}

std::int32_t quire_unpack_bytes(quire_unpack_walker* walker, void* destination,
                                std::int32_t capacity)
{
    std::int32_t header = 0;
    std::int32_t length = 0;
    if (!ReadRunHeader(walker->current, walker->bytes_left, &header, &length))
        return 0;
    // A run longer than the capacity is cut in the destination but still consumed whole, so the
    // walker lands on the next item.
    const std::int32_t copied = std::clamp(length, 0, std::max(capacity, 0));
    if (copied > 0)
        std::memcpy(destination, walker->current + header, static_cast<std::size_t>(copied));
    Consume(walker, header + length);
    return copied;
}

std::int32_t quire_unpack_memory(quire_unpack_walker* walker, quire_memory_ref ref)
{
    std::int32_t header = 0;
    std::int32_t length = 0;
    if (!ReadRunHeader(walker->current, walker->bytes_left, &header, &length))
        return 0;
    // With a null ref the run is skipped and its length still answered. When there is no run, ref
    // is left unchanged.
    if (ref) {
        const std::int32_t size = std::max<std::int32_t>(quire_get_record_size(ref), 1);
        // Rounded up to whole records, with the remainder zeroed below: 10 bytes in four-byte
        // records make 3 records and 2 zero bytes.
        const std::int32_t count = (length + size - 1) / size;
        // The walker's data is locked, so it stays put while ref grows.
        quire_set_memory_count(ref, count);
        std::uint8_t* to = quire_memory_data(ref);
        std::memcpy(to, walker->current + header, static_cast<std::size_t>(length));
        std::memset(to + length, 0, static_cast<std::size_t>(count * size - length));
    }
    Consume(walker, header + length);
    return length;
}

// Answers null when nothing is left to unpack or the next item is no byte run; in the latter case
// the walker does not move.
quire_memory_ref quire_unpack_new_memory(quire_unpack_walker* walker, quire_memory_globals* globals)
{
    if (quire_get_packed_size(walker) == 0)
        return nullptr;
    std::int32_t length = 0;
    if (!quire_peek_bytes(walker, &length))
        return nullptr;
    // Sized to the run itself, never to more than the data holds.
    quire_memory_ref ref = quire_new_memory(globals, 1, length, 0, false);
    quire_unpack_memory(walker, ref);
    return ref;
}

// The pointer leads into the walker's own data and holds just as long as that stays locked and is
// not resized. Nothing is consumed.
const std::uint8_t* quire_peek_bytes(const quire_unpack_walker* walker, std::int32_t* length)
{
    std::int32_t header = 0;
    *length = 0;
    if (!ReadRunHeader(walker->current, walker->bytes_left, &header, length))
        return nullptr;
    return walker->current + header;
}

// Adds up the unpacked size from the cursor to the end code without moving the walker. A short
// counts 2 and a long 4, so one short followed by a run of 3 repeats gives 8. An unknown code is
// overwritten with the end code, which changes the data itself.
std::int32_t quire_get_packed_size(quire_unpack_walker* walker)
{
    // Summed in 64 bits, since repeat runs unpack to far more than they occupy; the answer is
    // capped at the 32-bit maximum.
    std::int64_t total = 0;
    std::uint8_t* at = walker->current;
    std::int32_t left = walker->bytes_left;
    // Repeats the walker still owes count too.
    total += static_cast<std::int64_t>(std::max<std::int16_t>(walker->repeats_left, 0)) *
             (walker->current_code == kQuirePackShort ? 2 : 4);
    while (left > 0) {
        const std::uint8_t b = *at;
        const std::uint8_t low = b & 0x0F;
        std::int32_t used = 1;
        if (low == kQuirePackShort || low == kQuirePackLong) {
            const std::int32_t unit = low == kQuirePackShort ? 2 : 4;
            if ((b & kQuirePackRepeat) && (b & kQuirePackRepeatRun)) {
                // A run whose count byte is cut off adds nothing.
                const std::int32_t n = left > 1 ? at[1] : 0;
                used = left > 1 ? 2 : 1;
                total += static_cast<std::int64_t>(n) * unit;
            } else {
                // A plain repeat is a lone code byte, so just a spelled-out number has digits to
                // step over.
                if (!(b & kQuirePackRepeat))
                    used += quire_parse_hex(at + 1, left - 1, nullptr);
                total += unit;
            }
        } else if (b == kQuirePackBytes) {
            std::int32_t header = 0;
            std::int32_t length = 0;
            ReadRunHeader(at, left, &header, &length);
            used = header + length;
            total += length;
        } else if (low == kQuirePackEnd || low == 0) {
            break;
        } else {
            *at = kQuirePackEnd;
            break;
        }
        at += used;
        left -= used;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
}

void quire_unpack_color(quire_unpack_walker* walker, std::uint16_t* color)
{
    for (int i = 0; i < 4; ++i)
        color[i] = static_cast<std::uint16_t>(quire_unpack_num(walker));
}

void quire_unpack_long_pair(quire_unpack_walker* walker, std::int32_t* pair)
{
    pair[0] = quire_unpack_num(walker);
    pair[1] = quire_unpack_num(walker);
}

void quire_unpack_rect(quire_unpack_walker* walker, quire_rect* rect)
{
    rect->top = quire_unpack_num(walker);
    rect->left = quire_unpack_num(walker);
    rect->bottom = quire_unpack_num(walker);
    rect->right = quire_unpack_num(walker);
}

// Writes n elements even if the stream ends early; the missing ones become 0. destination must
// hold n elements of the code's width.
void quire_unpack_array(quire_unpack_walker* walker, void* destination, std::int32_t n,
                        std::int16_t code)
{
    auto* to = static_cast<std::uint8_t*>(destination);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t value = quire_unpack_num(walker);
        if (code == kQuirePackShort) {
            const auto element = static_cast<std::int16_t>(value);
            std::memcpy(to + 2 * i, &element, 2);
        } else {
            std::memcpy(to + 4 * i, &value, 4);
        }
    }
}

// n comes from the caller, as answered by quire_pack_runs. A negative n empties the list.
void quire_unpack_runs(quire_unpack_walker* walker, quire_memory_ref runs, std::int32_t n)
{
    quire_set_memory_count(runs, std::max(n, 0));
    for (std::int32_t i = 0; i < n; ++i) {
        quire_run run;
        run.offset = quire_unpack_num(walker);
        run.index = static_cast<std::uint16_t>(quire_unpack_num(walker));
        quire_records_of<quire_run>(runs)[i] = run;
    }
}

void quire_unpack_rect_list(quire_unpack_walker* walker, quire_shape shape)
{
    // The count is taken from the shape, so it must be sized before the call.
    const std::int32_t count = quire_count_shape_rects(shape);
    for (std::int32_t i = 1; i <= count; ++i) {
        quire_rect rect;
        quire_unpack_rect(walker, &rect);
        quire_records_of<quire_rect>(shape)[i] = rect;
    }
    quire_recompute_shape_bounds(shape);
}

void quire_unpack_line_pieces(quire_unpack_walker* walker, quire_line_piece* pieces, std::int32_t n)
{
    for (std::int32_t i = 0; i < n; ++i) {
        quire_line_piece& piece = pieces[i];
        piece.start = static_cast<std::uint16_t>(quire_unpack_num(walker));
        piece.tab_value = static_cast<std::int16_t>(quire_unpack_num(walker));
        piece.baseline = static_cast<std::int16_t>(quire_unpack_num(walker));
        piece.flags = static_cast<std::uint16_t>(quire_unpack_num(walker));
        piece.area = quire_unpack_num(walker);
        quire_unpack_rect(walker, &piece.rect);
    }
}

// offset is both input and output: it moves past the block's end code, to where the next block
// begins. Reading consecutive blocks means passing the same variable again.
std::int32_t quire_unpack_memory_block(quire_memory_ref packed, quire_memory_ref destination,
                                       std::int32_t* offset, std::int16_t element_code)
{
    quire_unpack_walker walker;
    quire_init_unpack(&walker, packed, *offset);
    // No data at the offset empties the destination and leaves the offset where it was. The lock
    // still has to be released on this path.
    if (walker.bytes_left <= 0) {
        quire_set_memory_count(destination, 0);
        quire_unlock_memory(packed);
        return *offset;
    }
    // An empty source was packed as a lone end code.
    if (*walker.current == kQuirePackEnd) {
        quire_set_memory_count(destination, 0);
    } else {
        const std::int32_t size = std::max<std::int32_t>(quire_get_record_size(destination), 1);
        // Must be measured before reading, because the walker's position decides what is counted.
        // The division drops a partial last record.
        const std::int32_t count = quire_get_packed_size(&walker) / size;
        quire_set_memory_count(destination, count);
        const std::int32_t bytes = count * size;
        if (element_code == kQuirePackBytes) {
            // One byte run is read, so whatever it does not fill stays zero.
            std::memset(quire_memory_data(destination), 0, static_cast<std::size_t>(bytes));
            quire_unpack_bytes(&walker, quire_memory_data(destination), bytes);
        } else {
            const std::int32_t width = element_code == kQuirePackShort ? 2 : 4;
            quire_unpack_array(&walker, quire_memory_data(destination), bytes / width,
                               element_code);
        }
    }
    // Reading the elements stops in front of the end code; this steps over it and over any items
    // left unread.
    SkipToEnd(&walker);
    quire_unlock_memory(packed);
    *offset = walker.position;
    return *offset;
}
