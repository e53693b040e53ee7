#pragma once

#include "OVTextElement.h"

// A character cue cut into name, extension and CONT'D mark, recognised by
// the script's character and extension lists and its CONT'D text. The text
// keeps its case.
class OVCharacterElement : public OVTextElement
{
public:
    explicit OVCharacterElement(OVSPText* text);
    OVCharacterElement(OVSPText* text, const std::string& given);

    // Trimmed at both ends and upper-cased.
    std::string GetName() const;
    // Trimmed on the right and upper-cased.
    std::string GetExtension() const;

    int GetExtensionStart() const { return mExtensionStart; }
    int GetExtensionEnd() const { return mExtensionEnd; }
    int GetContinuedStart() const { return mContinuedStart; }
    int GetContinuedEnd() const { return mContinuedEnd; }

    bool IsAtOpenPartEnd(int offset) const override;
    int GetListAt(int offset) const override;
    int GetPartEnd(int offset, bool keepTrailingBlanks) const override;
    int GetNextList(int offset) const override;

private:
    void Parse();

    int mExtensionStart = 0;
    int mExtensionEnd = 0;
    int mContinuedStart = 0;
    int mContinuedEnd = 0;
};
