#pragma once

#include "QuireDocumentRef.h"
#include "QuireMemoryRef.h"

#include <cstdint>

class OVStreamObject;

// Program objects kept inside engine memory blocks (the data of embedded
// items): the object's framed data-stream form, one byte per record.

// The caller owns the block.
quire_memory_ref SerializeToEngineMemory(OVStreamObject& object);
void DeserializeFromEngineMemory(OVStreamObject& object, quire_memory_ref block);

// A document as keyed records (with its embedded items and the closing
// record) appended to a block of bytes, and read back from one. Both answer
// 0 or the engine's failure code.
std::int32_t SaveQuireDocumentToMemory(quire_document_ref document, quire_memory_ref block);
std::int32_t ReadQuireDocumentFromMemory(quire_document_ref document, quire_memory_ref block);
