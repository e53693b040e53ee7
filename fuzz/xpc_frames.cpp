// The usage-tracking connection's frame reader: the bytes a service sends,
// cut into frames and decoded; every message read must encode again into a
// frame that reads back.

#include "XPCFrameReader.h"
#include "XPCFrames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    // Fed in uneven pieces, as reads from a socket come.
    XPCFrameReader reader;
    std::size_t offset = 0;
    std::size_t piece = 1;
    while (offset < size) {
        const std::size_t take = piece < size - offset ? piece : size - offset;
        reader.Append(bytes + offset, take);
        offset += take;
        piece = piece * 3 + 1;
        XPCObject message;
        XPCFrameReader::Result result;
        while ((result = reader.Next(message)) == XPCFrameReader::Result::kMessage) {
            const std::string again = EncodeXPCFrame(message);
            if (again.size() < 4 || DecodeXPCPayload(again.data() + 4, again.size() - 4).IsNull())
                std::abort();
        }
        if (result == XPCFrameReader::Result::kBroken)
            break;
    }
    // The payload reader on its own, as a whole.
    DecodeXPCPayload(bytes, size);
    return 0;
}
