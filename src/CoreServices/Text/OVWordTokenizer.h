#pragma once

#include "OVWordToken.h"

#include <cstdint>

class OVTextInterface;

// Splits a text into words at the delimiter bytes (blank, tab, line feed,
// brackets, quotes, symbols). Sentence marks, apostrophes and hyphens stay
// with the word; a carriage return ends a word and is kept as its last byte.
class OVWordTokenizer
{
public:
    // The longest word NextWord collects; the rest of a longer run of
    // letters is the next word.
    static constexpr std::size_t kMaxWordLength = 255;

    explicit OVWordTokenizer(const OVTextInterface* text);

    // The first word at or after the offset; found is false when only
    // delimiters are left.
    OVWordToken NextWord(std::int32_t from) const;

    // With alsoSentenceMarks, carriage return and ! , . ; ? count too.
    static bool IsDelimiter(char c, bool alsoSentenceMarks);

private:
    const OVTextInterface* mText;
};
