/*
 * Serves the engine's read requests from the stream that arrives as the reference pointer. The
 * caller's position decides where a read starts, and it advances only once the bytes have been
 * read.
 */
#include "QuireStreamInput.h"

#include "OVIStream.h"
#include "QuireKeyedHandler.h"
#include "QuireMemory.h"
#include "QuireTransfer.h"

#include <algorithm>

std::int32_t QuireStreamInput(void* data, std::int16_t verb, std::int32_t* position,
                              std::int32_t* length, void* reference)
{
    auto& stream = *static_cast<OVIStream*>(reference);
    switch (verb) {
    case kQuireTransferBytes:
    case kQuireTransferMemory: {
        const std::int32_t wanted = *length;
        // Comparing with what is left, not with a sum, avoids 32-bit overflow. With a limit of 100
        // and a position of 90, 10 bytes pass and 11 end the input.
        if (wanted < 0 || *position < 0 || *position > stream.GetReadLimit() ||
            wanted > stream.GetReadLimit() - *position)
            return kQuireEndOfInput;
        if (stream.GetPosition() != *position)
            stream.SetPosition(*position);
        if (verb == kQuireTransferMemory) {
            auto ref = static_cast<quire_memory_ref>(data);
            const std::int32_t record = std::max<std::int32_t>(quire_get_record_size(ref), 1);
            // The count is in records, rounded up: 10 bytes in records of 4 give (10 + 3) / 4 = 3.
            quire_set_memory_count(ref, (wanted + record - 1) / record);
            stream.ReadBytes(quire_lock_memory(ref), wanted);
            quire_unlock_memory(ref);
        } else {
            stream.ReadBytes(data, wanted);
        }
        *position += wanted;
        return 0;
    }
    case kQuireTransferSize:
        *static_cast<std::int32_t*>(data) = stream.GetReadLimit();
        return 0;
    default:
        return 0;
    }
}
