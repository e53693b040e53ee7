#pragma once

#include "OVGenericRange.h"

#include <functional>
#include <string>

class OVElementList;
class OVScript;
class OVTextInterface;

// ---- default elements ----

// Appends the nine default elements (General, Scene Heading, Action,
// Character, Parenthetical, Dialogue, Transition, Shot, Cast List) in
// "Courier Orvane" 12; the elements already in the list stay.
void BuildDefaultElements(OVElementList& list);

// The application shell answers whether new default elements get function
// keys as shortcuts (it keeps that setting); without a source they get the
// digits "0" to "8".
void SetFunctionKeyShortcutSource(std::function<bool()> source);
// What that source answers; false without one.
bool UsesFunctionKeyShortcuts();

// True for the seven first standard names, in any letter case; "Shot",
// "Act" and "Cast List" are not among them.
bool IsStandardElementName(const std::string& name);

// Gives every paragraph of the element named oldName the element of the
// type of the one named newName; nothing when the names are equal or either
// is not in the script's list.
void ReplaceElement(const std::string& oldName, const std::string& newName, OVScript& script);

// ---- scene lengths ----

// The summed height, in points, of the display lines from range.mStart
// through range.mEnd.
int MeasureTextHeight(const OVGenericRange<int>& range, OVTextInterface* text);
// The paper height of the current print settings less the text's top and
// bottom margins.
int GetUsablePageHeight(OVTextInterface* text);
// The height of the range over the usable page height; 0 when the page is
// too short to measure against.
float GetPageFraction(const OVGenericRange<int>& range, OVTextInterface* text);
// The height of the range as pages and eighths, for example "1 3/8".
std::string GetPagesAndEighths(const OVGenericRange<int>& range, OVTextInterface* text);
// Eighths of a page, rounded up: "0", "3/8", "1", "1 3/8". A page height
// below 8 points has no eighths to count in and gives "0".
std::string FormatPagesAndEighths(int height, int pageHeight);
// The text form read back as pages; unreadable parts count 0. Only the one
// digit before "/" counts as the eighths.
double ParsePagesAndEighths(const std::string& text);

// ---- scene summaries in the binary file ----

// Puts each scene heading's summary, empty ones too, into a scene-summary
// object at the end of the heading, for headings longer than two characters
// that have a paragraph run. Neither marks revisions nor records undo; the
// selection comes back as it was.
void SummariesToEmbeddedRefs(OVTextInterface* text);
// Takes every scene-summary object out of the text again, its summary into
// the run of its paragraph (made when there is none).
void EmbeddedRefsToSummaries(OVTextInterface* text);
