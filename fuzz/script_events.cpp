// The requests other programs send to the script-integration socket, cut into
// frames as they arrive; every event read must encode into a request that
// reads back the same.

#include "OVScriptEvent.h"
#include "OVScriptEventFrameReader.h"
#include "ScriptEventFrames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Pushes the input through one frame reader in pieces that grow 1, 3, 7, 15 bytes, so frames are
// cut at uneven places, and takes out what is ready after each piece. An event is encoded again
// and decoded from behind its first four bytes; a refusal or a different number of parameters
// aborts. A broken stream stops the feeding, but the whole input still goes through the reply
// decoder once.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    OVScriptEventFrameReader reader;
    std::size_t offset = 0;
    std::size_t piece = 1;
    while (offset < size) {
        const std::size_t take = piece < size - offset ? piece : size - offset;
        reader.Append(bytes + offset, take);
        offset += take;
        piece = piece * 2 + 1;
        OVScriptEvent event;
        OVScriptEventFrameReader::Result result;
        while ((result = reader.Next(event)) != OVScriptEventFrameReader::Result::kNeedMore &&
               result != OVScriptEventFrameReader::Result::kBroken) {
            // Results other than an event are skipped and the loop goes on; kNeedMore and kBroken
            // are what end it.
            if (result != OVScriptEventFrameReader::Result::kEvent)
                continue;
            const std::string again = EncodeScriptEventRequest(event);
            OVScriptEvent reread;
            if (!OVScriptEventFrameReader::DecodePayload(again.data() + 4, again.size() - 4,
                                                         reread) ||
                reread.GetParameters().size() != event.GetParameters().size())
                std::abort();
            std::int16_t number = 0;
            std::string text;
            // The lookups' results are dropped; the calls are there to run both getters on the
            // event's parameters.
            event.GetShort(0x2D2D2D2D, number);
            event.GetText(0x2D2D2D2D, text);
        }
        if (result == OVScriptEventFrameReader::Result::kBroken)
            break;
    }
    std::int32_t result = 0;
    OVScriptEvent reply;
    DecodeScriptEventReply(std::string(bytes, size), result, reply);
    return 0;
}
