#include "QuireEngineMemory.h"

#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "QuireEngine.h"
#include "QuireMemory.h"

quire_memory_ref SerializeToEngineMemory(OVStreamObject& object)
{
    OVMemObject memory(256, 256);
    {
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
    memory.SetPosition(0);
    OVIDataStream stream(memory);
    stream.ReadObject(object);
}
