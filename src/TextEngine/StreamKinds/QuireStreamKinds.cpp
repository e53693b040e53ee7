/*
 * Tells what kind of text data a stream holds by testing its opening bytes at a given position.
 * quire_identify_stream tries the keyed, RTF and binary tests in turn and returns the kind of the
 * first that accepts. The RTF and binary tests share ReadHeader, which fetches five bytes through
 * the caller's input procedure, or the file stream one when none is given.
 */
#include "QuireStreamKinds.h"

#include "QuireKeyedHandler.h"
#include "QuireKeyedStreams.h"

#include <cstring>

namespace {

constexpr std::int32_t kHeaderBytes = 5;

// The first five bytes at position, zeros where the stream has none; false
// when the read failed.
bool ReadHeader(void* reference, quire_transfer_proc input, std::int32_t position,
                std::uint8_t* header)
{
    if (!input)
        input = quire_file_stream_input;
    std::memset(header, 0, kHeaderBytes);
    std::int32_t length = kHeaderBytes;
    // The length is passed by address with the position, and only the return code is tested. A
    // short stream therefore shows up as zero bytes left from the memset: "{\rt" alone ends in 0
    // and fails against the "f".
    const bool read = input(header, kQuireTransferBytes, &position, &length, reference) == 0;
    std::int32_t none = 0;
    // Sent after a failed read too, so each header read is closed with the done message.
    input(nullptr, kQuireTransferDone, &position, &none, reference);
    return read;
}

} // namespace

std::int32_t quire_check_rtf_header(void* reference, quire_transfer_proc input,
                                    std::int32_t position)
{
    std::uint8_t header[kHeaderBytes];
    if (!ReadHeader(reference, input, position, header) ||
        std::memcmp(header, "{\\rtf", kHeaderBytes) != 0)
        return kQuireNotKeyedStream;
    return 0;
}

std::int32_t quire_check_binary_header(void* reference, quire_transfer_proc input,
                                       std::int32_t position)
{
    std::uint8_t header[kHeaderBytes];
    // The fourth byte may be 0x75, 0x76 or 0x77 and the other four are fixed, so 01 08 00 76 11
    // passes and 01 08 00 78 11 does not.
    if (!ReadHeader(reference, input, position, header) || header[0] != 0x01 || header[1] != 0x08 ||
        header[2] != 0x00 || header[3] < 0x75 || header[3] > 0x77 || header[4] != 0x11)
        return kQuireNotKeyedStream;
    return 0;
}

std::int16_t quire_identify_stream(void* reference, quire_transfer_proc input,
                                   std::int32_t position)
{
    // Resolved here because the keyed test is handed the procedure directly, without passing
    // through ReadHeader's own default.
    const quire_transfer_proc source = input ? input : quire_file_stream_input;
    if (quire_verify_keyed_stream(reference, source, position) == 0)
        return kQuireKeyedStream;
    if (quire_check_rtf_header(reference, source, position) == 0)
        return kQuireRtfStream;
    if (quire_check_binary_header(reference, source, position) == 0)
        return kQuireBinaryTextStream;
    return kQuireUnknownStream;
}
