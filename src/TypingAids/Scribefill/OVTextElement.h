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

    // At an offset of the text: whether a part that may grow ends there,
    // the list that serves it (1 characters ... 6 transitions, as the
    // manager numbers the lists for sessions: 0 names, 1 extensions, 2
    // intros, 3 locations, 4 times; 6 here for a whole paragraph), where
    // its part ends (without keep, before trailing blanks) and the list of
    // the part that follows.
    virtual bool IsAtOpenPartEnd(int offset) const;
    virtual int GetListAt(int offset) const;
    virtual int GetPartEnd(int offset, bool keepTrailingBlanks) const;
    virtual int GetNextList(int offset) const;

protected:
    // Back over the blanks before end.
    int BeforeBlanks(int end) const;

    std::string mText;
    OVSPText* mSPText;
};
