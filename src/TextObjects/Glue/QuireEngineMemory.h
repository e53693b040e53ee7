#pragma once

#include "QuireMemoryRef.h"

class OVStreamObject;

// Program objects kept inside engine memory blocks (the data of embedded
// items): the object's framed data-stream form, one byte per record.

// The caller owns the block.
quire_memory_ref SerializeToEngineMemory(OVStreamObject& object);
void DeserializeFromEngineMemory(OVStreamObject& object, quire_memory_ref block);
