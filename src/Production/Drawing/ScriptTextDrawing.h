#pragma once

#include "OVGenericPoint.h"
#include "QuireDocumentRef.h"
#include "QuireGeometry.h"

#include <cstdint>
#include <vector>

// The script text's own style and paragraph procedures, which take the
// place of the engine's defaults in every engine document of the program.
// Each finds the text object owning the document and acts only for a script
// text (the run drawing also for other texts); each runs the engine's own
// procedure of its kind as well. No exception leaves a procedure.

// New text takes its element's style bits and the active set's id in
// revision mode (0 otherwise), and never a flagged-word mark. 1 when the
// style changed.
std::int32_t InitScriptTextStyle(quire_document_ref document, quire_style_info* style,
                                 std::int32_t offset);
// One run: the text's colours, the shown revision's colour and style, the
// highlighted speaker's background, and the red zigzag under a flagged
// word (never in print).
void DrawScriptTextRun(quire_document_ref document, quire_style_walker* walker,
                       const std::uint8_t* text, std::int32_t start, std::int32_t count,
                       quire_draw_record* line, std::int32_t extra, std::int16_t mode);
// Beside one drawn line: the scene number in both margins of a heading's
// first line, the revision mark at the mark position, a paragraph's note
// icon at its first line.
void DrawScriptLineDecorations(quire_document_ref document, quire_style_walker* walker,
                               std::int32_t lineNumber, std::int32_t parNumber,
                               quire_text_block* block, quire_line_piece* first,
                               quire_line_piece* last, quire_line_piece* previousFirst,
                               quire_line_piece* previousLast, const quire_rect* lineRect,
                               const quire_rect* clip, std::int16_t stage);
// Tells the script that paragraphs of the style sheet changed their format.
void ScriptAlterParagraph(quire_document_ref document, par_info* oldPar, par_info* newPar,
                          par_info* mask);
// Rescales a derived paragraph's space before by the pair (d, m) that its
// source paragraph carries in its second user word, d in the high and m in
// the low 16 bits: m * s / d when s is a multiple of d, else
// (source's space before / d) * m. Without a pair, or with d <= 0, the
// space before stays as it is.
void ScriptAlterOffspring(quire_document_ref document, par_info* source, par_info* derived);

// The user word that carries the pair.
std::int32_t MakeOffspringSpacePair(std::int16_t divisor, std::int16_t multiplier);

// The points of the zigzag under a flagged word from start to end: 1 unit
// above the start, then every 2 units right (never past the end), 2 units
// down while above the end's height and 2 up otherwise; the point that
// reaches the end's x is the end itself.
std::vector<OVGenericPoint<int>> FlaggedWordZigzag(const OVGenericPoint<int>& start,
                                                   const OVGenericPoint<int>& end);

// Registers the procedures for the engine's start-up and installs the
// page revision indexer of the scripts; call before the engine starts.
void InstallScriptTextDrawing();
void RemoveScriptTextDrawing();
