// Embedded items as keyed streams carry them: the packed data of one key-20
// record read into a document with a style waiting for its identifier, then
// the same bytes as each packed picture form.

#include "QuireDocuments.h"
#include "QuireEmbedIdentifiers.h"
#include "QuireEmbedKeys.h"
#include "QuireEmbeds.h"
#include "QuireFailure.h"
#include "QuireGlobals.h"
#include "QuireKeyedHandler.h"
#include "QuireMemory.h"
#include "QuirePacking.h"
#include "QuirePicturePacking.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The process-wide engine state. The constructor body runs after both members are zeroed, although
// they are declared below it, and sets up memory first because the globals are given its address.
struct Engine
{
    Engine()
    {
        quire_init_memory_globals(&memory, 0);
        quire_init_globals(&globals, &memory);
        quire_init_embed_support(&globals, nullptr, nullptr);
    }
    quire_memory_globals memory{};
    quire_globals globals{};
};

Engine& TheEngine()
{
    // Built on the first call and kept for later inputs, so anything an input leaves in the
    // globals would carry over to the next.
    static Engine engine;
    return engine;
}

quire_memory_ref Bytes(quire_memory_globals* memory, const std::uint8_t* data, std::size_t size)
{
    quire_memory_ref ref = quire_new_memory(memory, 1, static_cast<std::int32_t>(size), 0, true);
    // An empty input may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size)
        std::memcpy(quire_memory_data(ref), data, size);
    return ref;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Exactly 1048576 bytes still pass; the cap also keeps the casts of size to int32 in range.
    if (size > (1u << 20))
        return 0;
    Engine& engine = TheEngine();
    quire_memory_globals* memory = &engine.memory;
    quire_document_ref document = quire_new_default_document(&engine.globals);
    if (!document)
        return 0;
    quire_memory_ref packed = Bytes(memory, data, size);
    quire_run_in_frame(memory, [&] {
        // Style 0 waits for the identifiers 1 and -1 would never name.
        quire_note_embed_identifier(document, 0, 1);
        void* extra = nullptr;
        std::int32_t value = 0;
        std::int32_t length = static_cast<std::int32_t>(size);
        // The inner frame confines a failure raised by either read, so the end of the read and the
        // dropping of pending identifiers still run. The second read starts with the value, extra
        // and length the first one left.
        quire_run_in_frame(memory, [&] {
            quire_read_embed_handler(document, kQuireEmbedKey, packed, &value, &extra, &length);
            quire_read_embed_handler(document, kQuireEmbedKey, packed, &value, &extra, &length);
        });
        quire_end_embed_read(document, &extra);
        quire_drop_pending_embed_identifiers(&engine.globals);
    });
    for (int form = 0; form < 3; ++form) {
        // One frame per form, so bytes that fail as a line picture (0) are still tried as an
        // element picture (1) and a bitmap (2).
        quire_run_in_frame(memory, [&] {
            quire_unpack_walker walker{};
            quire_init_unpack(&walker, packed, 0);
            // Handed only to the bitmap form; otherwise it stays null, hence the null-tolerant
            // disposal.
            quire_memory_ref color = nullptr;
            quire_memory_ref picture = form == 0 ? quire_unpack_line_picture(&walker, memory, 0)
                                       : form == 1
                                           ? quire_unpack_element_picture(&walker, memory, 0)
                                           : quire_unpack_bitmap(&walker, memory, 0, &color);
            quire_unlock_memory(packed);
            quire_dispose_memory_or_null(picture);
            quire_dispose_memory_or_null(color);
        });
    }
    // A failure raised while unpacking skips the unlock in its frame, so leftover locks are
    // cleared before disposal.
    quire_clear_locks(packed);
    quire_dispose_memory(packed);
    quire_dispose_document(document);
    return 0;
}
