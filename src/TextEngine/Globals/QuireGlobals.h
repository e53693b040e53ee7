#pragma once

#include "QuireDevice.h"
#include "QuireFontInfo.h"
#include "QuireHookRecord.h"
#include "QuireMemoryGlobals.h"
#include "QuireParInfo.h"
#include "QuireShape.h"
#include "QuireStyleInfo.h"

#include <cstdint>

// The four limits.
enum : int
{
    kQuireLimitFirst = 0,
    kQuireMaxBlockSize = 1, // the largest text block, in bytes
    kQuireLimitThird = 2,
    kQuireDefaultTabSpace = 3,
};

// Positions of the control codes.
enum : int
{
    kQuireParEndCode = 0,
    kQuireSoftBreakCode,
    kQuireTabCode,
    kQuireZeroWidthCode,
    kQuireBackspaceCode,
    kQuirePageBreakCode,
    kQuireColumnBreakCode,
    kQuireLeftArrowCode,
    kQuireRightArrowCode,
    kQuireUpArrowCode,
    kQuireDownArrowCode,
    kQuireForwardDeleteCode,
    kQuireEscapeCode,
    kQuireIgnoredCode, // typed data starting with it stores nothing
    kQuireControlCodeCount = 14,
};

// Positions of the character definitions.
enum : int
{
    kQuireHyphenDef = 0,
    kQuireDecimalDef,
    kQuireParEndMarkDef,
    kQuireSoftBreakMarkDef,
    kQuireTabMarkDef,
    kQuireTextEndMarkDef,
    kQuireColumnBreakMarkDef,
    kQuireColumnBreakMark2Def,
    kQuireSpaceMarkDef,
    kQuireApostropheDef,
    kQuireQuoteDef,
    kQuireLeftSingleQuoteDef,
    kQuireRightSingleQuoteDef,
    kQuireLeftDoubleQuoteDef,
    kQuireRightDoubleQuoteDef,
    kQuireDefinitionCount = 17,
};

// A character as the engine writes it: a length and up to three bytes.
struct quire_char_definition
{
    std::uint8_t length;
    std::uint8_t bytes[3];

    friend bool operator==(const quire_char_definition&, const quire_char_definition&) = default;
};

// How far a block's measuring has gone from its start: the bytes measured
// and the next chunk's number; measured -1: the whole block.
struct quire_measure_progress
{
    std::int32_t measured = -1;
    std::int32_t chunk_index = 0;
};

// The measured character positions and types of one text block, kept so
// that building, drawing and hit-testing the block measure it once.
struct quire_position_slot
{
    quire_memory_ref positions; // i32, block length + 1
    quire_memory_ref types;     // u16, block length
    std::int32_t block_start;   // -1: free
    std::int32_t block_end;
    std::int32_t doc_id; // memory id of the block's document
    std::int32_t use_count;
    std::uint32_t last_used; // larger: answered more lately
    // A look at a block's first lines measures only its first bytes.
    quire_measure_progress progress;
};

// (object, verb): (globals, 0) defaults installed, (document, 1) created,
// (document, 2) about to be disposed.
using quire_platform_hook = void (*)(void* object, std::int16_t verb);
// An embedded item's procedure: (document, embed record, type, message,
// reference, parameter 1, parameter 2).
using quire_embed_proc = std::int32_t (*)(quire_document_ref, quire_memory_ref embed,
                                          std::int32_t type, std::int32_t message,
                                          std::int32_t reference, std::intptr_t parameter1,
                                          std::intptr_t parameter2);
using quire_embed_read_notice = void (*)(quire_document_ref, quire_memory_ref embed,
                                         std::int16_t verb);

// One engine instance.
struct quire_globals
{
    quire_memory_globals* memory_globals;
    std::int32_t limits[4];
    std::uint16_t control_codes[kQuireControlCodeCount];
    quire_char_definition definitions[kQuireDefinitionCount];
    std::int32_t definitions_tail;
    quire_embed_proc embed_proc;
    quire_font_info default_font;
    quire_style_info default_style;
    par_info default_par;
    std::uint16_t default_bg_color[4];
    std::uint16_t second_color[4];
    quire_char_definition bullet;
    quire_hook_record default_hooks;
    quire_embed_read_notice embed_read_notice;
    quire_memory_ref keyed_handlers;
    quire_shape work_shape;
    quire_device* current_device;
    quire_device default_device;
    std::int32_t work_longs[2];
    std::int32_t longs_a[7];
    std::uint16_t use_default_device;
    std::uint16_t word_after_device_flag;
    std::int32_t system_version;
    void* default_context;
    std::int32_t longs_b[3];
    quire_position_slot position_slots[3];
    std::int32_t long_c;
    quire_platform_hook platform_hook;
    std::int32_t long_d;
    quire_memory_ref last_ref;
    void* measuring_context; // the platform's own, for measuring
    // {positions, types} pairs measured while every slot was held; each is
    // disposed when its user releases it.
    quire_memory_ref overflow_positions;
    // Keyed streams store an identifier in place of each embed record: the
    // procedure that answers a record's identifier, the last serial number
    // handed out, and while a stream is read, the identifiers its styles were
    // stored with that no record has matched yet.
    std::int32_t (*embed_identifier)(quire_memory_ref embed_ref);
    std::int32_t embed_serial;
    quire_memory_ref pending_embed_ids;
    // Called when a keyed read ends, however it ends, with the read's extra
    // variable: the key-20 reader disposes the records nothing carries.
    void (*embed_read_end)(quire_document_ref document, void* extra);
};

// Start-up after quire_init_memory_globals; failures are raised through the
// memory globals.
void quire_init_globals(quire_globals* globals, quire_memory_globals* memory_globals);
void quire_init_default_hooks(quire_globals* globals);
void quire_shutdown_globals(quire_globals* globals);

// The platform's share of the globals: limits, characters, colours, the
// default device and the work shape.
void quire_platform_init(quire_globals* globals);
void quire_platform_shutdown(quire_globals* globals);

// Font flags 4 and the long after them 3.
void quire_default_font_flags(quire_font_info* font);
// Hook entry 13: the font record brought into its stored form.
void quire_default_normalize_font(quire_document_ref document, quire_font_info* font);

// The engine's free-memory procedure: releases the text of blocks that can
// be read back from their documents' source files.
std::int32_t quire_free_document_memory(quire_memory_globals* memory_globals,
                                        quire_memory_ref served, std::int32_t wanted);
