#pragma once

#include "QuireDocumentRef.h"
#include "QuireMemoryRef.h"

#include <cstdint>

struct quire_link;

// Verbs of a link procedure.
constexpr std::int16_t kQuireLinkMouseDown = 0;
constexpr std::int16_t kQuireLinkDoubleClick = 1;
constexpr std::int16_t kQuireLinkMouseUp = 2;
constexpr std::int16_t kQuireLinkDeleted = 3;

// Hears clicks on a link and the removal of its text.
using quire_link_proc = void (*)(quire_document_ref document, quire_link* link, std::int16_t verb,
                                 std::int32_t offset, const char* name);

constexpr std::int32_t kQuireLinkNameSize = 64;

// A linked range of text. Each table of links ends with a marker whose start
// and end are the text size + 2.
struct quire_link
{
    std::int32_t start;
    std::int32_t end;
    char name[kQuireLinkNameSize]; // zeros when the name is in long_name
    quire_memory_ref long_name;    // bytes of a name of 64 bytes or more
    quire_link_proc procedure;
    std::int16_t current_style;
    std::int16_t state_styles[3];
};
