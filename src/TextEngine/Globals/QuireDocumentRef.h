#pragma once

#include "QuireMemoryRef.h"

// A document is a memory ref of one quire_document record; procedures get the
// ref, and lock it when they need its fields.
using quire_document_ref = quire_memory_ref;

struct quire_document;
struct quire_globals;
struct quire_device;
struct quire_style_info;
struct quire_font_info;
struct par_info;
struct tab_stop;
struct quire_style_walker;
struct quire_text_block;
struct quire_line_piece;
struct quire_line_builder;
struct quire_selection_record;
struct quire_draw_record;
