/*
 * Streams a document's children one after another at one running position, in both directions.
 * Saving and reading walk the same slot order, so a stream's place in the sequence alone decides
 * which slot its child belongs to. Non-zero result codes are turned into raised failures on the
 * way, so neither direction reports an error by return value.
 */
#include "QuireChildStreams.h"

#include "QuireChildren.h"
#include "QuireDocuments.h"
#include "QuireEmbedKeys.h"
#include "QuireFailure.h"
#include "QuireKeyedStreams.h"

#include <array>

namespace {

// The slots in stream order.
std::array<std::uint32_t, 8> Kinds()
{
    std::array<std::uint32_t, 8> kinds{};
    for (std::uint32_t n = 0; n < 4; ++n) {
        // Places alternate between the groups: n = 1 puts 0xC0000001 at index 2 and 0xD0000001 at
        // index 3. Changing this order would assign the streams of existing data to other slots.
        kinds[2 * n] = kQuireFirstChildGroup + n;
        kinds[2 * n + 1] = kQuireSecondChildGroup + n;
    }
    return kinds;
}

void RaiseIf(quire_document_ref document, std::int32_t code)
{
    if (code != 0)
        quire_raise_failure(quire_get_globals(document)->memory_globals, code, nullptr);
}

} // namespace

void quire_save_children(quire_document_ref document, std::int32_t* position,
                         const std::int16_t* keys, std::int32_t count, quire_transfer_proc output,
                         quire_transfer_proc data_output, void* reference,
                         std::int32_t reference_value)
{
    for (const std::uint32_t kind : Kinds()) {
        // Comes before the slot is looked up, so an empty slot still contributes its end record
        // and the reader's count of streams stays in step.
        RaiseIf(document, quire_terminate_save(document, position, output, reference));
        quire_document_ref child = quire_find_child(document, kind, false);
        if (!child)
            continue;
        RaiseIf(document, quire_save_document(child, position, keys, count, output, reference,
                                              reference_value));
        RaiseIf(document, quire_enumerate_embeds(child, output, data_output, position, reference));
    }
}

void quire_read_children(quire_document_ref document, std::int32_t* position,
                         const std::int16_t* keys, std::int32_t count, quire_transfer_proc input,
                         void* reference)
{
    quire_memory_globals* memory = quire_get_globals(document)->memory_globals;
    for (const std::uint32_t kind : Kinds()) {
        quire_document_ref previous = nullptr;
        if (quire_run_in_frame(memory,
                               [&] { previous = quire_new_child_document(document, kind); }))
            quire_raise_failure(memory, kQuireOutOfMemory, nullptr);
        // A child the slot held before gives way to the one read.
        if (previous)
            quire_dispose_child_document(previous);
        quire_document_ref child = quire_find_child(document, kind, false);
        const std::int32_t result =
            quire_read_document(child, position, keys, count, input, reference);
        // The result is held back until the slot is cleared and the child disposed; raising first
        // would leave a partly read child installed. Children read for earlier slots stay in place
        // when a later one fails.
        if (result != 0 || quire_get_text_size(child) == 0) {
            quire_install_child(document, kind, nullptr);
            quire_dispose_child_document(child);
        }
        RaiseIf(document, result);
    }
}
