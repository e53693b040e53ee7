/*
 * Implements the transfer procedures that move bytes between the engine and a stream, which is
 * either a memory ref or a C file. Each procedure switches on the verb: size and reference queries
 * answer at once, while byte and memory transfers work at *position and move it forward on
 * success. The memory pair copies with memcpy, growing the stream when output passes its end. The
 * file pair seeks, then reads or writes one whole item, and turns failures into engine codes
 * through quire_file_error. quire_file_input and quire_file_output only unwrap the FILE pointer
 * from a memory ref and pass the call on.
 */
#include "QuireTransfer.h"

#include "QuireFailure.h"
#include "QuireMemory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// File results as the engine's file-error mapping takes them.
constexpr std::int32_t kEndOfFile = -39;
constexpr std::int32_t kBadPosition = -40;
constexpr std::int32_t kDiskFull = -34;
constexpr std::int32_t kWriteFailed = -36;
// The largest 16-bit signed value, because the spare room is cast to int16 before it is set on a
// stream.
constexpr std::int32_t kMostRoom = 32767;

// A null or negative length counts as 0, so the transfer moves nothing instead of turning into a
// huge size_t.
std::int32_t ClampedLength(const std::int32_t* length)
{
    return length ? std::max(*length, 0) : 0;
}

// Rounds up so that the last, partly filled record has room: 10 bytes in records of 4 need 3
// records. The lower bound of 1 keeps a record size of 0 from dividing by zero.
std::int32_t RecordCountFor(quire_memory_ref ref, std::int32_t bytes)
{
    const std::int32_t size = std::max<std::int32_t>(quire_get_record_size(ref), 1);
    return (bytes + size - 1) / size;
}

// Called before each read and write, so the caller's position decides where bytes go, not where
// the file was left. C also requires such a repositioning when a stream open for update turns from
// writing to reading or back.
std::int32_t SeekTransferFile(std::FILE* file, std::int32_t position)
{
    if (position < 0 || std::fseek(file, position, SEEK_SET) != 0)
        return quire_file_error(kBadPosition);
    return 0;
}

} // namespace

std::int32_t quire_memory_input(void* destination, std::int16_t verb, std::int32_t* position,
                                std::int32_t* length, void* source)
{
    auto* ref = static_cast<quire_memory_ref>(source);
    // The size and reference verbs return before position or length is looked at, so only the byte
    // and memory verbs need a valid position.
    switch (verb) {
    case kQuireTransferSize:
        *static_cast<std::int32_t*>(destination) = quire_get_memory_byte_size(ref);
        return 0;
    case kQuireTransferRef:
        *static_cast<void**>(destination) = source;
        return 0;
    case kQuireTransferBytes:
    case kQuireTransferMemory: {
        const std::int32_t wanted = ClampedLength(length);
        std::uint8_t* to = nullptr;
        if (verb == kQuireTransferMemory) {
            auto* data = static_cast<quire_memory_ref>(destination);
            // Sized to the full wanted length, not to what the stream still holds, because the
            // tail is zero-filled below. The data address is fetched only afterwards, since
            // resizing may move the bytes.
            quire_set_memory_count(data, RecordCountFor(data, wanted));
            to = quire_memory_data(data);
        } else {
            to = static_cast<std::uint8_t*>(destination);
        }
        const std::int32_t size = quire_get_memory_byte_size(ref);
        // Clamping keeps the copy inside the stream and available at 0 or more. With 10 bytes,
        // position 8 and length 5, it copies 2 bytes, zeroes 3 and leaves the position at 13,
        // still answering 0.
        const std::int32_t at = std::clamp(*position, 0, size);
        const std::int32_t available = std::min(wanted, size - at);
        if (available > 0) {
            const void* from = static_cast<std::uint8_t*>(quire_lock_memory(ref)) + at;
            std::memcpy(to, from, static_cast<std::size_t>(available));
            quire_unlock_memory(ref);
        }
        if (wanted > std::max(available, 0))
            std::memset(to + std::max(available, 0), 0,
                        static_cast<std::size_t>(wanted - std::max(available, 0)));
        *position += wanted;
        return 0;
    }
    default:
        return 0;
    }
}

std::int32_t quire_memory_output(void* source, std::int16_t verb, std::int32_t* position,
                                 std::int32_t* length, void* destination)
{
    auto* ref = static_cast<quire_memory_ref>(destination);
    switch (verb) {
    case kQuireTransferDone:
        return 0;
    case kQuireTransferCut:
        // The count is in whole records, so a cut inside a record keeps that record: position 10
        // with 4-byte records leaves 12 bytes.
        quire_set_memory_count(ref, RecordCountFor(ref, std::max(*position, 0)));
        return 0;
    case kQuireTransferSize:
        *static_cast<std::int32_t*>(source) = quire_get_memory_byte_size(ref);
        return 0;
    case kQuireTransferRef:
        *static_cast<void**>(source) = destination;
        return 0;
    // Whatever verb was not answered above is handled as a write. Only kQuireTransferMemory takes
    // source as a memory ref; otherwise it is a plain address.
    default:
        break;
    }
    const std::int32_t wanted = ClampedLength(length);
    const std::uint8_t* from = nullptr;
    quire_memory_ref source_ref = nullptr;
    std::int32_t count = wanted;
    if (verb == kQuireTransferMemory) {
        source_ref = static_cast<quire_memory_ref>(source);
        // Limits the copy to what the source ref holds, so a length larger than the ref does not
        // read past its end.
        count = std::min(wanted, quire_get_memory_byte_size(source_ref));
        from = static_cast<const std::uint8_t*>(quire_lock_memory(source_ref));
    } else {
        from = static_cast<const std::uint8_t*>(source);
    }
    const std::int32_t size = quire_get_memory_byte_size(ref);
    // Inside the stream the bytes overwrite; from its end on they append.
    const std::int32_t at = std::clamp(*position, 0, size);
    if (count > 0) {
        if (at + count > size) {
            // A stream grows by many small writes: keep room ahead of it so
            // that each does not move the whole stream.
            const std::int32_t records = RecordCountFor(ref, at + count);
            // A quarter of the new record count, up to kMostRoom: a byte stream growing to 1000
            // bytes asks for 250 spare. The setting is only ever raised here, so a larger one
            // stays.
            const auto room = static_cast<std::int16_t>(std::min(records / 4, kMostRoom));
            if (quire_get_memory_extra(ref) < room)
                quire_set_memory_extra(ref, room);
            quire_set_memory_count(ref, records);
        }
        // The address is asked for again here, after the growth above, because an earlier one
        // could point at bytes that have moved.
        std::memcpy(quire_memory_data(ref) + at, from, static_cast<std::size_t>(count));
    }
    if (source_ref)
        quire_unlock_memory(source_ref);
    *position += wanted;
    return 0;
}

std::int32_t quire_file_write_bytes(std::FILE* file, std::int32_t length, const void* source)
{
    // fwrite answers 0 for an item of size 0, which callers would take for a failure, so an empty
    // write reports success itself.
    if (length <= 0)
        return 1;
    return static_cast<std::int32_t>(
        std::fwrite(source, static_cast<std::size_t>(length), 1, file));
}

std::int32_t quire_file_read_bytes(std::FILE* file, std::int32_t length, void* destination)
{
    if (length <= 0)
        return 1;
    // Asking for one item of the full length makes the answer 1 or 0: a read that ends early gives
    // 0, not a byte count.
    return static_cast<std::int32_t>(
        std::fread(destination, static_cast<std::size_t>(length), 1, file));
}

std::int32_t quire_file_size(std::FILE* file, std::int32_t* out)
{
    struct stat status
    {
    };
    // Written bytes may still sit in the stream's buffer, where fstat cannot see them. Without the
    // flush the size could come out too small.
    std::fflush(file);
    *out = fstat(fileno(file), &status) == 0
               ? static_cast<std::int32_t>(std::min<off_t>(status.st_size, INT32_MAX))
               : 0;
    return 0;
}

std::int32_t quire_file_stream_input(void* data, std::int16_t verb, std::int32_t* position,
                                     std::int32_t* length, void* file)
{
    auto* stream = static_cast<std::FILE*>(file);
    switch (verb) {
    case kQuireTransferSize:
        return quire_file_size(stream, static_cast<std::int32_t*>(data));
    case kQuireTransferRef:
        *static_cast<void**>(data) = file;
        return 0;
    case kQuireTransferBytes:
    case kQuireTransferMemory: {
        const std::int32_t wanted = ClampedLength(length);
        if (const std::int32_t error = SeekTransferFile(stream, *position))
            return error;
        void* to = data;
        quire_memory_ref ref = nullptr;
        if (verb == kQuireTransferMemory) {
            ref = static_cast<quire_memory_ref>(data);
            // The ref is resized before the read, so after a failed read it keeps the new size
            // although its content is not complete.
            quire_set_memory_count(ref, RecordCountFor(ref, wanted));
            to = quire_lock_memory(ref);
        }
        const bool read = quire_file_read_bytes(stream, wanted, to) == 1;
        if (ref)
            quire_unlock_memory(ref);
        // Unlike memory input, which pads with zeros, a short read here is an error and leaves the
        // position where it was. The ref is unlocked first so that both outcomes release it.
        if (!read)
            return quire_file_error(kEndOfFile);
        *position += wanted;
        return 0;
    }
    default:
        return 0;
    }
}

std::int32_t quire_file_stream_output(void* data, std::int16_t verb, std::int32_t* position,
                                      std::int32_t* length, void* file)
{
    auto* stream = static_cast<std::FILE*>(file);
    switch (verb) {
    case kQuireTransferSize:
        return quire_file_size(stream, static_cast<std::int32_t*>(data));
    case kQuireTransferRef:
        *static_cast<void**>(data) = file;
        return 0;
    case kQuireTransferBytes:
    case kQuireTransferMemory: {
        const std::int32_t wanted = ClampedLength(length);
        if (const std::int32_t error = SeekTransferFile(stream, *position))
            return error;
        const void* from = data;
        quire_memory_ref ref = nullptr;
        std::int32_t count = wanted;
        if (verb == kQuireTransferMemory) {
            ref = static_cast<quire_memory_ref>(data);
            // A ref shorter than the wanted length is written only as far as it goes, and the
            // position then moves by that smaller count.
            count = std::min(wanted, quire_get_memory_byte_size(ref));
            from = quire_lock_memory(ref);
        }
        // Cleared so that ENOSPC left over from an earlier call is not taken for the cause of this
        // failure.
        errno = 0;
        const bool written = quire_file_write_bytes(stream, count, from) == 1;
        if (ref)
            quire_unlock_memory(ref);
        if (!written)
            return quire_file_error(errno == ENOSPC ? kDiskFull : kWriteFailed);
        *position += count;
        return 0;
    }
    default:
        // Mode 4 leaves the file as long as it is; mode 3 does nothing.
        return 0;
    }
}

std::int32_t quire_file_input(void* data, std::int16_t verb, std::int32_t* position,
                              std::int32_t* length, void* file_ref)
{
    auto* ref = static_cast<quire_memory_ref>(file_ref);
    // Answered here because the caller's reference is the memory ref; the stream procedure would
    // hand back the bare FILE pointer instead.
    if (verb == kQuireTransferRef) {
        *static_cast<void**>(data) = file_ref;
        return 0;
    }
    return quire_file_stream_input(data, verb, position, length,
                                   *quire_records_of<std::FILE*>(ref));
}

std::int32_t quire_file_output(void* data, std::int16_t verb, std::int32_t* position,
                               std::int32_t* length, void* file_ref)
{
    auto* ref = static_cast<quire_memory_ref>(file_ref);
    // As for input, the reference given back is the memory ref, in the form these two procedures
    // expect to receive.
    if (verb == kQuireTransferRef) {
        *static_cast<void**>(data) = file_ref;
        return 0;
    }
    return quire_file_stream_output(data, verb, position, length,
                                    *quire_records_of<std::FILE*>(ref));
}
