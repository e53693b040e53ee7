// The usage-tracking connection's frame reader: the bytes a service sends,
// cut into frames and decoded; every message read must encode again into a
// frame that reads back. The helper service's reading of a whole connection
// follows: each message handled as the service handles its peer's, then the
// end of the connection.

#include "OVUsageAnalytics.h"
#include "OVUsageLog.h"
#include "TallywickEvents.h"
#include "XPCFrameReader.h"
#include "XPCFrames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Records nothing: no path.
    static const bool installed = [] {
        OVUsageAnalytics::Install(std::make_shared<OVUsageLog>(std::string()));
        return true;
    }();
    (void)installed;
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
            // A message never ends the service; only the connection's end does.
            if (Tallywick_peer_event_handler(nullptr, message) != kTallywickGoOn)
                std::abort();
        }
        if (result == XPCFrameReader::Result::kBroken)
            break;
    }
    if (Tallywick_peer_event_handler(nullptr, XPCObject::XPCError("Connection invalid")) !=
        kTallywickConnectionEnded)
        std::abort();
    // The payload reader on its own, as a whole.
    DecodeXPCPayload(bytes, size);
    return 0;
}
