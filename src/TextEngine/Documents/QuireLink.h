#pragma once

#include "QuireDocumentRef.h"
#include "QuireMemoryRef.h"

#include <cstdint>

// A linked range of text. Each table of links ends with a marker whose start
// and end are the text size + 2.
struct quire_link
{
    std::int32_t start;
    std::int32_t end;
    char name[64];
    quire_memory_ref long_name;
    void (*procedure)(quire_document_ref, quire_link*, std::int16_t verb);
    std::int16_t current_style;
    std::int16_t state_styles[3];
};
