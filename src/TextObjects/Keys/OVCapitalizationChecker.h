#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OVKeyEvent;

// Upper-cases the first letter typed at the start of a paragraph and after
// a sentence end (".", "!" or "?" and a blank), except after an abbreviation.
// Its state survives between keys; a key not typed right after the previous
// one resets it.
class OVCapitalizationChecker
{
public:
    OVCapitalizationChecker();

    // The key in the event may be replaced by its upper case. selection is
    // [s, e], paragraph the range of the selection's paragraphs.
    void Check(OVKeyEvent& event, std::int32_t selectionStart, std::int32_t selectionEnd,
               std::int32_t paragraphStart, std::int32_t paragraphEnd);

    std::int32_t GetState() const { return mCapitalState; }

    // The words of the "Core" abbreviations text, loaded once for the
    // process.
    static const std::vector<std::string>& GetAbbreviations();

private:
    // One character typed right after the one before.
    void Step(OVKeyEvent& event, unsigned char c);
    void Reset();
    // Too few characters typed in a row, or the word before the full stop
    // is one of the abbreviations.
    bool EndsInAbbreviation() const;

    std::int32_t mCapitalState;
    std::int32_t mLastTypedOffset;
    std::string mConsecutiveChars;
};
