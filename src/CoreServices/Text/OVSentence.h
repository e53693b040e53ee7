#pragma once

#include "OVGenericRange.h"

#include <string>

// A piece of text (Mac OS Roman bytes, returns and blanks included) with the
// offset at which it starts in its text.
class OVSentence
{
public:
    OVSentence(std::string text, int offset);
    virtual ~OVSentence();

    OVSentence(const OVSentence&) = default;
    OVSentence& operator=(const OVSentence&) = default;

    const std::string& GetText() const { return mText; }
    int GetOffset() const { return mOffset; }

    // {offset, offset + length}.
    OVGenericRange<int> GetRange() const;
    // Without the trailing blanks and returns; {0, 0} for an empty sentence.
    OVGenericRange<int> GetTrimmedRange() const;

private:
    std::string mText;
    int mOffset;
};
