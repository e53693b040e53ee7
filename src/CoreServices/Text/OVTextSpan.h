#pragma once

#include "OVGenericRange.h"

class OVRangeSpec;
class OVTextInterface;

// A stretch [start, end) of one text, with the questions the typing aids ask
// about paragraph returns and paragraph boundaries. The text is not owned.
class OVTextSpan
{
public:
    // The text's current selection.
    explicit OVTextSpan(OVTextInterface* text);
    // The range resolved on the text.
    OVTextSpan(OVTextInterface* text, const OVRangeSpec& spec);

    int GetStart() const { return mStart; }
    int GetEnd() const { return mEnd; }
    OVTextInterface* GetText() const { return mText; }

    int Length() const;
    bool StartsAtTextStart() const;
    bool EndsAtTextEnd() const;
    // An empty span neither begins nor ends with a return.
    bool BeginsWithReturn() const;
    bool EndsWithReturn() const;
    // The paragraph, its return included, that holds the start (the end).
    OVGenericRange<int> GetFirstParagraph() const;
    OVGenericRange<int> GetLastParagraph() const;
    // The paragraph holding the end is the text's last.
    bool InLastParagraph() const;

protected:
    // For spans that narrow themselves.
    void SetRange(int start, int end)
    {
        mStart = start;
        mEnd = end;
    }

private:
    // The paragraph, its return included, that holds the offset.
    OVGenericRange<int> GetParagraphAt(int offset) const;
    // Whether the one character at the offset is the paragraph return; an
    // offset outside the text holds none.
    bool IsReturnAt(int offset) const;

    int mStart;
    int mEnd;
    OVTextInterface* mText;
};
