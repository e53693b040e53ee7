#include "OVWordElement.h"

#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVWordRangeSpec.h"

OVWordElement::OVWordElement(OVScript* script, int offset, int side)
    : OVSequenceElement(script, side)
{
    const OVSPText& text = *script->GetText();
    OVGenericRange<int> word = text.GetRange(OVWordRangeSpec(OVRangeSpec(offset, offset), false));
    // Just after a word: the word that follows.
    if (offset == word.mEnd)
        word = text.GetRange(OVWordRangeSpec(OVRangeSpec(offset + 1, offset + 1), false));
    if (offset < word.mStart) {
        mStart = offset;
        mEnd = word.mStart;
    } else {
        mStart = word.mStart;
        mEnd = word.mEnd;
    }
    const int textEnd = text.GetRange(kDocumentEndSpec).mStart;
    // Every element takes at least one character, so that a walk over a
    // range always moves on whatever the word boundaries answer.
    if (mEnd <= offset)
        mEnd = offset + 1 <= textEnd ? offset + 1 : textEnd;
    while (mEnd < textEnd && text.GetCharAt(mEnd) == ' ')
        ++mEnd;
    mKey = text.GetText(OVRangeSpec(mStart, mEnd), false, true);
}

OVWordElement::~OVWordElement() = default;
