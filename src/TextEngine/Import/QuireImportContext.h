#pragma once

#include "QuireFontInfo.h"
#include "QuireGlobals.h"
#include "QuireMemoryRef.h"
#include "QuireParInfo.h"
#include "QuireStyleInfo.h"

#include <cstdint>

// What an importer starts from: a cleared text buffer, an empty list of
// 8-byte records, and copies of the engine's default records.
struct quire_import_context
{
    quire_memory_ref text;  // bytes, 4096 of them, cleared
    quire_memory_ref list;  // 8-byte records, none yet
    quire_style_info style; // the globals' default style
    par_info par;           // the globals' default paragraph
    quire_font_info font;   // the globals' default font
};

// Failures to create the refs are raised to the caller's frame.
void quire_new_import_context(quire_globals* globals, quire_import_context* context);
void quire_dispose_import_context(quire_import_context* context);
