/*
 * Derives a sentence's range in its text from its starting offset and byte count, with or without
 * trailing blanks and returns.
 */
#include "OVSentence.h"

#include <utility>

OVSentence::OVSentence(std::string text, int offset) : mText(std::move(text)), mOffset(offset) {}

OVSentence::~OVSentence() = default;

OVGenericRange<int> OVSentence::GetRange() const
{
    return {mOffset, mOffset + static_cast<int>(mText.size())};
}

OVGenericRange<int> OVSentence::GetTrimmedRange() const
{
    if (mText.empty())
        return {0, 0};
    const std::size_t last = mText.find_last_not_of(" \r");
    // At offset 10, "Hi. \r" gives {10, 13}; " \r" holds nothing to keep and gives {10, 10}.
    const int kept = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
    return {mOffset, mOffset + kept};
}
