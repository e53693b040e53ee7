#pragma once

#include "OVStreamObject.h"

class OVQuireWrapper;
class OVRangeSpec;

// Where a copied range sat in its text, so that a paste can put blanks and
// paragraph marks back around it. A default state has every flag false.
class OVSmartCopyPasteState : public OVStreamObject
{
public:
    OVSmartCopyPasteState();
    // The flags of the range in the text.
    OVSmartCopyPasteState(const OVQuireWrapper& text, const OVRangeSpec& range);
    ~OVSmartCopyPasteState() override;

    OVSmartCopyPasteState(const OVSmartCopyPasteState&) = default;
    OVSmartCopyPasteState& operator=(const OVSmartCopyPasteState&) = default;

    // Seven 16-bit booleans; whole sentences is stored fifth.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    bool operator==(const OVSmartCopyPasteState& other) const;

    // The range starts where its paragraph begins.
    bool mStartsAtParagraphStart;
    // It ends after the return of the paragraph of its start, or just
    // before the return of the paragraph of its end.
    bool mEndsAtParagraphEnd;
    // A return, blank or punctuation (or the text's edge) just before it.
    bool mSeparatedBefore;
    // A return, blank or punctuation (or the text's edge) at its end.
    bool mSeparatedAfter;
    bool mStartsWithReturn;
    bool mEndsWithReturn;
    bool mWholeSentences;
};
