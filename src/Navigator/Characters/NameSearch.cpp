/*
 * Finds a name in a text with a byte-wise skip search and replaces it in the letter case of what
 * was found. SearchText yields raw matches, FindWordInText drops those that fail IsWholeWordRange,
 * and ReplaceAllInText puts the rest through the optional filter and MatchNameCase before writing.
 * Their shared cursor is position, a byte offset moved past each match. Pattern and text must both
 * go through Fold, or they would not compare alike.
 */
#include "NameSearch.h"

#include "MatchReplacementCase.h"
#include "OVFontDesc.h"
#include "OVMacRoman.h"
#include "OVQuireFindReplace.h"
#include "OVRangeSpec.h"
#include "OVTextInterface.h"

#include <algorithm>
#include <array>

namespace {

// Curly quotation marks compare as their straight forms; letters fold by the
// Mac OS Roman table, as the pattern does, whatever the process locale.
unsigned char Fold(unsigned char c, bool matchCase)
{
    // Done in both case modes, so a curly and a straight apostrophe match even when matchCase is
    // set.
    if (c == 0xD4 || c == 0xD5)
        c = '\'';
    else if (c == 0xD2 || c == 0xD3)
        c = '"';
    return matchCase ? c : OVMacRoman::ToUpper(c);
}

unsigned char ByteAt(const OVTextInterface* text, int offset)
{
    return static_cast<unsigned char>(text ? text->GetCharAt(offset) : ' ');
}

bool IsApostrophe(unsigned char c)
{
    return c == '\'' || c == 0xD4 || c == 0xD5;
}

} // namespace

std::string MatchNameCase(const std::string& found, const std::string& replacement)
{
    bool anyLetter = false;
    bool anyLower = false;
    bool anyUpper = false;
    bool capitalized = true; // the first letter alone is a capital
    for (const char character : found) {
        const auto c = static_cast<unsigned char>(character);
        if (!OVMacRoman::IsAlpha(c))
            continue;
        // "Evelyn" keeps the flag; "McCoy" and "Mary Ann" lose it at their second capital and go
        // to MatchReplacementCase below.
        if (!anyLetter)
            capitalized = OVMacRoman::IsUpper(c);
        else if (OVMacRoman::IsUpper(c))
            capitalized = false;
        anyLetter = true;
        anyLower = anyLower || OVMacRoman::IsLower(c);
        anyUpper = anyUpper || OVMacRoman::IsUpper(c);
    }
    if (!anyLetter)
        return replacement;
    // A single capital such as "J" also lands here, so its replacement comes out in capitals
    // throughout.
    if (!anyLower)
        return OVMacRoman::ToUpper(replacement);
    if (!anyUpper || !capitalized)
        return MatchReplacementCase(found, replacement);
    // The name's own letters decide how it was typed: the "s" the
    // possessive's apostrophe adds is no part of it.
    bool typedInCapitals = true;
    bool inWord = false;
    bool afterApostrophe = false;
    for (const char character : replacement) {
        const auto c = static_cast<unsigned char>(character);
        if (OVMacRoman::IsAlpha(c)) {
            // "EVA's" still counts as typed in capitals: the apostrophe follows a letter, so the
            // small s is passed over.
            if (!afterApostrophe && OVMacRoman::IsLower(c))
                typedInCapitals = false;
            inWord = true;
        } else {
            // A mark with no letter before it opens a quotation, so the letters after it are
            // tested as usual.
            afterApostrophe = inWord && IsApostrophe(c);
            inWord = afterApostrophe;
        }
    }
    std::string result(replacement);
    bool wordStart = true;
    bool firstLetter = true;
    for (char& character : result) {
        const auto c = static_cast<unsigned char>(character);
        if (!OVMacRoman::IsAlpha(c)) {
            // An apostrophe after a letter is inside the word (EVELYN'S); one
            // before it is a quotation mark.
            wordStart = !(IsApostrophe(c) && !wordStart);
            continue;
        }
        // "eva McCoy" is not typed in capitals, so only its first letter is raised, giving "Eva
        // McCoy".
        if (typedInCapitals)
            character =
                static_cast<char>(wordStart ? OVMacRoman::ToUpper(c) : OVMacRoman::ToLower(c));
        else if (firstLetter)
            character = static_cast<char>(OVMacRoman::ToUpper(c));
        wordStart = false;
        firstLetter = false;
    }
    return result;
}

int SearchText(std::string pattern, const OVTextInterface* text, bool matchCase, int start,
               int limit)
{
    const int length = static_cast<int>(pattern.size());
    // Without this an empty pattern would count as matched at once, at the start offset.
    if (length == 0)
        return -1;
    for (char& c : pattern)
        c = static_cast<char>(Fold(static_cast<unsigned char>(c), matchCase));

    // Entries are single bytes: a pattern of 256 bytes or more gets shorter
    // shifts, which only slows the scan, never skips a match.
    std::array<unsigned char, 256> shift;
    shift.fill(static_cast<unsigned char>(length % 256));
    // Later letters overwrite earlier ones, so each byte keeps its distance from its last place to
    // the pattern's end. "ANNA" gives A 0 and N 1, and bytes not in it keep the full 4.
    for (int i = 0; i < length; ++i)
        shift[static_cast<unsigned char>(pattern[static_cast<std::size_t>(i)])] =
            static_cast<unsigned char>((length - 1 - i) % 256);

    // A negative start counts as 0. windowEnd is the window's last byte, so with a limit of 10 a
    // 4-byte pattern can start at 6 at the latest.
    int windowEnd = std::max(start, 0) + length - 1;
    while (windowEnd < limit) {
        int matched = 0;
        unsigned char folded = 0;
        while (matched < length) {
            folded = Fold(ByteAt(text, windowEnd - matched), matchCase);
            if (folded !=
                static_cast<unsigned char>(pattern[static_cast<std::size_t>(length - 1 - matched)]))
                break;
            ++matched;
        }
        if (matched == length)
            return windowEnd - length + 1;
        // Lines the mismatched byte up with its last place in the pattern, less the bytes already
        // matched from the right. For "ANNA", an E before a matching final A moves the window 4 -
        // 1 = 3; an A there would give 0 - 1, so the minimum of 1 keeps the scan moving.
        windowEnd += std::max(1, shift[folded] - matched);
    }
    return -1;
}

bool IsWholeWordRange(const OVTextInterface* text, bool wholeWord, const OVGenericRange<int>& range)
{
    if (!wholeWord || !text)
        return true;
    if (range.mStart != 0 &&
        !OVQuireFindReplace::IsBoundaryCharacter(ByteAt(text, range.mStart - 1)))
        return false;
    if (range.mEnd >= text->GetTextLength())
        return true;
    // mEnd is exclusive, so this is the first byte after the match.
    return OVQuireFindReplace::IsBoundaryCharacter(ByteAt(text, range.mEnd));
}

bool FindWordInText(const std::string& pattern, const OVTextInterface* text, int& position,
                    bool matchCase, bool wholeWord)
{
    if (pattern.empty())
        return false;
    // Read afresh on each call, because ReplaceAllInText changes the text's length between calls.
    const int limit = text ? text->GetTextLength() : 0;
    const int length = static_cast<int>(pattern.size());
    while (true) {
        const int start = SearchText(pattern, text, matchCase, position, limit);
        if (start < 0)
            return false;
        position = start + length;
        if (IsWholeWordRange(text, wholeWord, OVGenericRange<int>(start, position)))
            return true;
    }
}

int ReplaceAllInText(const std::string& find, const std::string& replacement, OVTextInterface* text,
                     OVGenericRange<int>& range, bool matchCase, bool wholeWord)
{
    // An empty filter tests false, so no match is refused.
    return ReplaceAllInText(find, replacement, text, range, matchCase, wholeWord,
                            NameMatchFilter());
}

int ReplaceAllInText(const std::string& find, const std::string& replacement, OVTextInterface* text,
                     OVGenericRange<int>& range, bool matchCase, bool wholeWord,
                     const NameMatchFilter& accept)
{
    if (find.empty() || !text)
        return 0;
    const int rangeStart = range.mStart;
    text->SetSelection(OVRangeSpec(0, 0), false);
    const int findLength = static_cast<int>(find.size());
    int position = 0;
    int count = 0;
    while (FindWordInText(find, text, position, matchCase, wholeWord)) {
        const int start = position - findLength;
        // position already stands past the refused match, so the loop cannot find it again.
        if (accept && !accept(OVGenericRange<int>(start, position)))
            continue;
        const OVRangeSpec found(start, position);
        // Font and found text are both read before ReplaceText removes them; the case comes from
        // the text itself, since find may be spelled in another.
        const OVFontDesc font = text->GetFontDesc(found);
        const std::string replaced = MatchNameCase(text->GetText(found, false, false), replacement);
        text->ReplaceText(replaced, found, false, true);
        // With a 6-byte name found at 10, position is 16; a 3-byte replacement brings it to 13,
        // the first byte after the new name.
        const int replacedLength = static_cast<int>(replaced.size());
        if (replacedLength > 0)
            text->ApplyFontDesc(font, OVRangeSpec(start, start + replacedLength), 0);
        // The inserted text is never searched again.
        position += replacedLength - findLength;
        ++count;
    }
    // The incoming range does not bound the search; only its start is kept.
    range = OVGenericRange<int>(rangeStart, text->GetTextLength());
    return count;
}
