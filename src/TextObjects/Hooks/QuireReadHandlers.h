#pragma once

#include "QuireDocumentRef.h"
#include "QuireMemoryRef.h"

#include <cstdint>

// The program's keyed read handlers, which repair stored documents as they
// are read: text written with the Windows character set becomes Mac OS
// Roman (key 2), and fonts this machine lacks are mapped (key 24). They serve
// the whole process, installed once at engine start-up.
void InstallQuireReadHandlers(quire_globals* globals);

// Key 2, the text of one block: the engine's reader, then, for a document
// stored with the Windows character set (bits 8 to 27 of its second version
// word), the bytes just read translated into Mac OS Roman.
std::int16_t QuireReadTextBlock(quire_document_ref document, std::int16_t key,
                                quire_memory_ref data, std::int32_t* value, void* extra,
                                std::int32_t* length);
// Key 24, told of each record at the end of a read: a font record of a text
// object whose font is not installed takes the font-mapping manager's
// substitute as its second name (at most 63 characters), and the text is
// laid out again. Installed fonts are left as stored. Always answers 1.
std::int16_t QuireReadFontRecord(quire_document_ref document, std::int16_t key,
                                 quire_memory_ref data, std::int32_t* value, void* extra,
                                 std::int32_t* length);

// False exactly when the last text block read was translated from the
// Windows character set, so that the script data read with it is converted
// too; true at start.
bool AreCharactersAlreadyNative();
