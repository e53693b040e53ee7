#pragma once

#include "QuireChangeInfo.h"
#include "QuireDocument.h"
#include "QuireRun.h"
#include "QuireStyleWalker.h"

#include <cstdint>

// Computes the new index of a run; answers it.
using quire_run_proc = std::uint16_t (*)(quire_change_info* change, quire_run run);
using quire_walk_proc = void (*)(void* context, quire_run* run, std::int32_t ordinal);

// The run holding offset, its table left locked; never the terminator.
quire_run* quire_find_run(quire_memory_ref runs, std::int32_t offset, std::int32_t* out_position);
quire_run* quire_find_style_run(quire_document* document, std::int32_t offset,
                                std::int32_t* out_position);
quire_run* quire_find_par_run(quire_document* document, std::int32_t offset,
                              std::int32_t* out_position);
void quire_walk_runs(quire_memory_ref runs, void* context, quire_walk_proc proc, std::int32_t start,
                     std::int32_t end);
// Gives [start, end) the indexes the procedure computes, counting uses.
void quire_change_runs(quire_memory_ref runs, quire_change_info* change, quire_run_proc proc,
                       std::int32_t start, std::int32_t end);
void quire_finish_run_change(quire_document_ref document, quire_change_info* change,
                             quire_memory_ref ranges, bool invalidate, std::int16_t draw_mode);
void quire_clean_runs(quire_document* document, quire_change_info* change);
void quire_clean_document_runs(quire_document* document, bool styles, bool paragraphs);
// The same after a change within the offsets [low, high] of runs that were
// clean before it: only the runs around those offsets are looked at.
void quire_clean_runs_around(quire_document* document, bool styles, bool paragraphs,
                             std::int32_t low, std::int32_t high);
void quire_renumber_runs(quire_memory_ref runs, std::uint16_t removed, std::int32_t count);
// Position of the first redundant run, its index in *out_index; 0 when none.
std::int32_t quire_find_redundant_run(quire_memory_ref runs, const quire_document* document,
                                      std::uint16_t* out_index);
// Runs for text inserted at offset; the caller has counted one use of each
// index, which is given back when no run takes it.
void quire_set_runs_at(quire_document* document, std::uint16_t style_index, std::uint16_t par_index,
                       std::int32_t offset);
// Merges the runs of a batch of inserted text.
void quire_splice_runs(std::int32_t offset, quire_document* document, const quire_run* inserted,
                       std::int32_t inserted_count, quire_memory_ref runs, std::int32_t length);
// The style for typing at the insertion point.
std::uint16_t quire_insertion_style_index(quire_document* document);

// The walker. Preparing with no walker unlocks what a walk locked.
void quire_prepare_style_walk(quire_document* document, std::int32_t offset,
                              quire_style_walker* walker, bool with_paragraphs);
bool quire_walk_step(quire_style_walker* walker, std::int32_t delta);
bool quire_walk_to(quire_style_walker* walker, std::int32_t offset);
bool quire_walk_next_style_run(quire_style_walker* walker);
bool quire_walk_next_par_run(quire_style_walker* walker);
bool quire_walk_before_style_run(quire_style_walker* walker);
bool quire_walk_before_par_run(quire_style_walker* walker);
