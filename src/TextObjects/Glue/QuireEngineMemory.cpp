/*
 * Moves program objects and whole engine documents in and out of engine memory blocks. Objects
 * pass through a temporary OVMemObject, written or read by a data stream, while documents go
 * straight to the block through the engine's memory transfer callbacks.
 */
#include "QuireEngineMemory.h"

#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "QuireEmbedKeys.h"
#include "QuireEngine.h"
#include "QuireKeyedStreams.h"
#include "QuireMemory.h"
#include "QuireTransfer.h"

quire_memory_ref SerializeToEngineMemory(OVStreamObject& object)
{
    OVMemObject memory(256, 256);
    {
        // The inner scope destroys the stream before the data and length are taken from the memory
        // it writes to.
        OVODataStream stream(memory);
        stream.WriteObject(object);
    }
    return quire_new_memory_from_bytes(GetQuireGlobals()->memory_globals, memory.GetData(), 1,
                                       memory.GetLength());
}

void DeserializeFromEngineMemory(OVStreamObject& object, quire_memory_ref block)
{
    OVMemObject memory(256, 256);
    const std::int32_t size = quire_get_memory_byte_size(block);
    memory.Write(quire_lock_memory(block), size);
    quire_unlock_memory(block);
    // Back to the first byte, so that the stream reads what was just written.
    memory.SetPosition(0);
    OVIDataStream stream(memory);
    stream.ReadObject(object);
}

std::int32_t SaveQuireDocumentToMemory(quire_document_ref document, quire_memory_ref block)
{
    // Starting at the block's present size makes the save append: with 100 bytes there already,
    // writing begins at 100. The three steps share this position, and the first nonzero result
    // skips the rest.
    std::int32_t position = quire_get_memory_byte_size(block);
    std::int32_t result =
        quire_save_document(document, &position, nullptr, 0, quire_memory_output, block, 0);
    if (result == 0)
        result = quire_enumerate_embeds(document, quire_memory_output, quire_memory_output,
                                        &position, block);
    if (result == 0)
        result = quire_terminate_save(document, &position, quire_memory_output, block);
    return result;
}

std::int32_t ReadQuireDocumentFromMemory(quire_document_ref document, quire_memory_ref block)
{
    std::int32_t position = 0;
    return quire_read_document(document, &position, nullptr, 0, quire_memory_input, block);
}
