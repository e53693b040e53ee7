#pragma once

#include "OVGenericRange.h"

#include <functional>
#include <string>

class OVTextInterface;

// Finding and replacing a name in any text object, byte by byte through the
// text's own reads. Straight and curly quotation marks compare alike on both
// sides; with case ignored, letters fold by the Mac OS Roman table.

// The offset of the first match starting at or after start and ending at or
// before limit; -1 when none. A null text reads as blanks.
int SearchText(std::string pattern, const OVTextInterface* text, bool matchCase, int start,
               int limit);

// Whether [start, end) stands between word ends (or an end of the text);
// always true without wholeWord. The apostrophe in any form belongs to the
// word, so JOHN is no whole word of JOHN'S or 'JOHN.
bool IsWholeWordRange(const OVTextInterface* text, bool wholeWord,
                      const OVGenericRange<int>& range);

// Finds the next acceptable match at or after position; position is left at
// the match's end, also after each rejected match so the search goes on
// past it. False for an empty pattern or when nothing more is found.
bool FindWordInText(const std::string& pattern, const OVTextInterface* text, int& position,
                    bool matchCase, bool wholeWord);

// A new name as it stands in place of a found one: in capitals where the
// found one is (a cue), and with each word capitalized where the found one
// is a capitalized word (action text: "Evelyn" becomes "Eva Morrow" for a
// new name typed "EVA MORROW"; one typed in mixed case keeps its own letters
// but for the first). An apostrophe after a letter belongs to its word. Any
// other found case gives the replacement as Find/Replace would.
std::string MatchNameCase(const std::string& found, const std::string& replacement);

// Replaces every acceptable match from the start of the text; each
// replacement takes the found text's case (MatchNameCase) and keeps the font, size and style
// of what it replaced, and is never searched again. The range ends as (its
// start, the text's new length). Answers the number of replacements; an
// empty find text changes nothing.
int ReplaceAllInText(const std::string& find, const std::string& replacement, OVTextInterface* text,
                     OVGenericRange<int>& range, bool matchCase, bool wholeWord);

// Which found ranges a replace-all may change.
using NameMatchFilter = std::function<bool(const OVGenericRange<int>& match)>;

// The same, passing over the matches the filter refuses.
int ReplaceAllInText(const std::string& find, const std::string& replacement, OVTextInterface* text,
                     OVGenericRange<int>& range, bool matchCase, bool wholeWord,
                     const NameMatchFilter& accept);
