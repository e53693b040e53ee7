// A keyed document stream read into a new engine document through the
// memory input, as the clipboard and stored documents are read, and the
// stream-kind checks run on the same bytes.

#include "QuireDocuments.h"
#include "QuireGlobals.h"
#include "QuireKeyedStreams.h"
#include "QuireMemory.h"
#include "QuireStreamKinds.h"
#include "QuireTransfer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    quire_memory_globals memory{};
    if (quire_init_memory_globals(&memory, 0) != 0)
        return 0;
    quire_globals globals{};
    quire_init_globals(&globals, &memory);
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(size, 1 << 20));
    quire_memory_ref stream = quire_new_memory_from_bytes(&memory, data, 1, length);

    quire_identify_stream(stream, quire_memory_input, 0);
    quire_document_ref document = quire_new_default_document(&globals);
    if (document) {
        // Streams may follow one another; read them all.
        std::int32_t position = 0;
        for (int streams = 0; streams < 16 && position < length; ++streams) {
            const std::int32_t before = position;
            if (quire_read_document(document, &position, nullptr, 0, quire_memory_input, stream) !=
                    0 ||
                position <= before)
                break;
        }
        quire_dispose_document(document);
    }
    quire_dispose_memory(stream);
    quire_shutdown_globals(&globals);
    quire_shutdown_memory(&memory);
    return 0;
}
