#pragma once

#include "QuireDocument.h"
#include "QuireMemoryRef.h"

#include <cstdint>

// Undo verbs: what the caller is about to change.
enum : std::int16_t
{
    kQuireUndoTyping = 1,
    kQuireUndoBackspace = 2,
    kQuireUndoDelete = 3,
    kQuireUndoForwardDelete = 4,
    kQuireUndoPaste = 5,
    kQuireUndoFormat = 6,
    kQuireUndoInsert = 7,
    kQuireUndoPageArea = 8,
    kQuireUndoVisArea = 9,
    kQuireUndoExcludeArea = 10,
    kQuireUndoPageSetup = 11,
    kQuireUndoEmbedInsert = 12,
    kQuireUndoInsertAt = 13,
    // Made from a typing record: the record that redoes its undo.
    kQuireUndoTypingRedo = -1,
};

// One character byte a typing record deleted, with the indexes of its style
// and paragraph formats in the record's own lists.
struct quire_deleted_char
{
    std::uint8_t byte;
    std::uint16_t style;
    std::uint16_t par;
    // For a paragraph end: the format of the paragraph it began, which the
    // deletion joined into this one; 0xFFFF otherwise.
    std::uint16_t next_par;
};

// What a format record keeps once settled: over the stretch of text where
// the change made the formats differ, the runs as they were, each with its
// whole record; elsewhere the formats are the document's own.
struct quire_undo_formats
{
    // The text's size when the record was prepared.
    std::int32_t text_size;
    bool settled;
    // Runs of offset and record, from the first position that differed.
    quire_memory_ref styles;
    quire_memory_ref pars;
    // Where the stretches end (exclusive).
    std::int32_t styles_end;
    std::int32_t pars_end;
};

// What undoing one change needs. Negative kinds redo.
struct quire_undo_record
{
    std::int16_t verb;
    std::int16_t kind;
    quire_document_ref text_copy;
    quire_globals* globals;
    quire_memory_ref deleted_chars;
    quire_memory_ref styles;
    quire_memory_ref paragraphs;
    quire_memory_ref ranges;
    quire_memory_ref saved_area;
    quire_memory_ref saved_values;
    quire_memory_ref saved_doc_info;
    // Both link tables as they were, for links the change cuts into: a text
    // copy carries only the links that lie wholly inside it.
    quire_memory_ref saved_source_links;
    quire_memory_ref saved_target_links;
    // The formats of the paragraphs the change touches, by offset: pasting
    // or inserting at a paragraph start formats that paragraph anew, and a
    // text copy does not carry the format it had.
    quire_memory_ref saved_pars;
    quire_undo_formats formats;
    std::int32_t start;
    std::int32_t end;
    std::int32_t replaced_start;
    std::int32_t replaced_end;
    std::int32_t user_value;
};

// A memory ref of one quire_undo_record.
using quire_undo_ref = quire_memory_ref;

// Before a change: the record that undoes it, or null (typing verbs may give
// back the record passed in). Never raises: a failure answers null.
quire_undo_ref quire_prepare_undo(quire_document_ref document, std::int16_t verb, void* argument);
// Undoes the record; answers the record that redoes it when asked, else
// null. Never raises: a failure answers null.
quire_undo_ref quire_perform_undo(quire_document_ref document, quire_undo_ref record,
                                  bool want_redo, std::int16_t draw_mode);
// After the change a format record was prepared for, with the document as
// the change left it: the record keeps only the formats and runs that
// differ from the document's, which it then needs to stand as they do now
// when it is performed.
void quire_settle_undo(quire_document_ref document, quire_undo_ref record);
// The stretches of formats the settling of format records has compared one
// by one since the program started, so that what a settle costs can be
// counted.
std::int64_t quire_format_runs_compared();
// The runs the settling of format records has compared one at a time to
// find the runs alike at either end of the text.
std::int64_t quire_format_runs_stepped();
void quire_dispose_undo(quire_undo_ref record);
std::int16_t quire_get_undo_verb(quire_undo_ref record);
std::int32_t quire_get_undo_refcon(quire_undo_ref record);
void quire_set_undo_refcon(quire_undo_ref record, std::int32_t value);
