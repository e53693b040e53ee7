#pragma once

#include "QuireDocumentRef.h"
#include "QuireLineBuilder.h"
#include "QuireTextBlock.h"

#include <cstdint>

// The script text's page-break hooks. Each acts only for an engine document
// owned by a script text and otherwise leaves the engine's answer alone.

// Hook entry 3: places the line as the engine does, keeping whole lines for
// MORE and the cue with CONT'D around a speech that runs over a page break
// (when the switches and texts ask for them): the last line that fits on a
// page inside a speech goes on to the next page when no line stays free under
// it, and the first line of a page that opens inside a speech goes a line
// lower.
bool PlaceScriptLine(quire_document_ref document, quire_line_builder* builder);
// Hook entry 33: whether PlaceScriptLine leaves a line moved unchanged to
// the builder's line position where the engine's own placement leaves it:
// true except for the two lines around such a page break.
bool ScriptLinePlacementIsMove(quire_document_ref document, const quire_line_builder* builder);
// Hook entry 4: ends the line being measured at a locked page start (never
// the first) and, while a block is laid out again with its sentence splits,
// at each split offset inside the run.
std::int32_t LimitScriptRunLength(quire_document_ref document, quire_line_builder* builder,
                                  const std::uint8_t* text, quire_line_piece* piece,
                                  std::int32_t position, std::int32_t count);
// Hook entry 25, in place of the engine's own rules: after a block was built
// or placed again, forces its locked page starts and applies the
// keep-together rules and the sentence splits to its page breaks. Nothing
// happens while a forced break runs, without page layout, for a block that
// shows nothing (flag 0x20) or for another owner.
std::int32_t AdjustScriptPageBreaks(quire_document_ref document, quire_text_block* block,
                                    void* change, std::int32_t start, std::int32_t end,
                                    std::int32_t result);
// Hook entry 34: a block built in full is placed only as far as the rules'
// first look reads where AdjustScriptPageBreaks then places the rest page by
// page (the rules on, no locked pages, no splits being laid out, no forced
// break running).
bool StopScriptFullBuild(quire_document_ref document, const quire_text_block* block,
                         std::int32_t* pages, std::int32_t* lines);
// Hook entry 35: a line laid out earlier still ends where it ended, as the
// rules' own builds judge it, so that any build after an edit moves the
// lines after the edit rather than measuring them again.
bool ScriptLineEndStands(quire_document_ref document, const quire_text_block* block,
                         std::int32_t start, std::int32_t end);
// The rules' work since the counts were last cleared, for measuring it:
// the page breaks examined, the line records read, the lines built again
// under the breaks the rules forced and the lines of a next block built
// for a look at them.
struct ScriptPageBreakWork
{
    std::int64_t mBreaksExamined = 0;
    std::int64_t mLinesVisited = 0;
    std::int64_t mLinesBuilt = 0;
    std::int64_t mLinesBuiltToLook = 0;
};
ScriptPageBreakWork& ScriptPageBreakWorkCounts();

// Registers the hooks for every script text made from now on.
void InstallScriptPageBreakHooks();
// Every script text made from now on keeps the engine's own procedures.
void RemoveScriptPageBreakHooks();
