#pragma once

#include <string>

class OVSPText;

// The text of one script paragraph, read once so that its parts can be
// told apart: the base of the parsers of scene headings, character cues and
// transitions.
class OVTextElement
{
public:
    // The paragraph holding the selection start, without its return, with
    // straight quotes; empty for a null text.
    explicit OVTextElement(OVSPText* text);
    // The given text instead of a paragraph, with straight quotes.
    OVTextElement(OVSPText* text, const std::string& given);
    virtual ~OVTextElement() = default;

    const std::string& GetText() const { return mText; }

protected:
    std::string mText;
    OVSPText* mSPText;
};
