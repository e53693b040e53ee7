#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRange.h"
#include "SpeakingCharacter.h"

#include <cstdint>
#include <string>

class OVGraphics;
class OVQuireText;
class OVSPText;
class TextRevisionStyleHandler;
struct ScriptRunDrawInfo;

// How the revisions of a script show on its pages, shared by the drawing
// procedures of the script text and the page colours.

// Shows the run's revision: with the page's set shown (the manager's shown
// sets 1) the shown id becomes the page's set; a run of the shown set, or
// any run while all revisions show, takes its set's look; otherwise, while
// all marks show, only the line gets the set's mark.
void ApplyRevisionDisplay(OVSPText& text, ScriptRunDrawInfo& info, std::int32_t shownID,
                          std::int32_t runID, std::int32_t offset,
                          TextRevisionStyleHandler& handler);

// The revision whose mark the line [start, end) gets: the one a drawn run
// left (reset to -1 by reading it), else the set of text deleted on the
// line, else, on the text's last line, of text deleted at its end; -1 for
// none.
std::int32_t GetLineRevision(OVSPText& text, std::int32_t start, std::int32_t end);

// Whether the line carrying revision f gets its mark while g is shown.
bool ShouldDrawLineMark(std::int32_t g, std::int32_t f, OVSPText& text,
                        const OVGenericRange<int>& line);

// Draws the mark right-aligned so that its right edge stands the manager's
// mark position right of the text area's left edge, beside the line whose
// baseline is at baseline (document coordinates, before the drawing offset),
// in the default font at the line's point size. The mark's set keeps its
// measured size and metrics until the mark or the scale changes.
void DrawRevisionMark(OVSPText& text, OVGraphics& graphics, const OVGenericPoint<int>& offset,
                      std::int32_t baseline, std::int32_t styleDescent, std::int32_t pointSize,
                      std::int32_t revisionID, const std::string& mark);

// The index of the revision set a page of the script shows: the highest
// of its revised text and deleted places, at least a locked page's own set
// and the last full revision; -1 for a page without revisions.
std::int32_t GetPageRevisionIndex(OVSPText& text, std::int32_t page);
