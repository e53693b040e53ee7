/*
 * Builds a paragraph element from two range specs at the same offset, one for the key and one for
 * the range, so a last paragraph lacking its return still matches an equal one that has it.
 */
#include "OVParagraphElement.h"

#include "OVParagraphRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"

OVParagraphElement::OVParagraphElement(OVScript* script, int offset, int side)
    : OVSequenceElement(script, side)
{
    const OVSPText& text = *script->GetText();
    const OVRangeSpec at(offset, offset);
    mKey =
        text.GetText(OVParagraphRangeSpec(OVParagraphRangeSpec::kWithoutReturn, at), false, true);
    const OVGenericRange<int> range =
        text.GetRange(OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, at));
    mStart = range.mStart;
    mEnd = range.mEnd;
}

OVParagraphElement::~OVParagraphElement() = default;
