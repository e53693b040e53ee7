/*
 * Decides whether a missing capital goes unreported by reading the paragraph element at the
 * range's start and comparing its type; the range's end plays no part.
 */
#include "OVIgnoreUncapInParentheticals.h"

#include "OVElement.h"
#include "OVSPText.h"
#include "OVTextPosition.h"

OVIgnoreUncapInParentheticals::OVIgnoreUncapInParentheticals(OVSPText* text) : mText(text) {}

OVIgnoreUncapInParentheticals::~OVIgnoreUncapInParentheticals() = default;

bool OVIgnoreUncapInParentheticals::ShouldIgnoreUncapitalized(const OVGenericRange<int>& range)
{
    if (!mText)
        return false;
    const OVElement element = mText->GetElementCopyAt(OVTextPosition(range.mStart));
    return element.GetTypeCode() == OVElement::kParentheticalType;
}
