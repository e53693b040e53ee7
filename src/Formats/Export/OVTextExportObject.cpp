/*
 * Copies the text out in consecutive slices, one a step, with the position counted in characters
 * of the text rather than bytes written.
 */
#include "OVTextExportObject.h"

#include "OVMultiPageText.h"
#include "OVRangeSpec.h"
#include "OVStringUtilities.h"

#include <algorithm>

OVTextExportObject::OVTextExportObject(OVTextInterface* text, OVOStream* stream,
                                       const std::string& name)
    : OVExportObject(text, stream, name)
{}

int OVTextExportObject::GetWorkCount()
{
    return GetText() ? GetText()->GetTextLength() : 0;
}

bool OVTextExportObject::DoStep(int& position)
{
    const int length = GetWorkCount();
    // A text of 2500 characters is written as 0-1024, 1024-2048 and 2048-2500; an empty one writes
    // nothing and ends at once.
    const int end = std::min(position + kStepLength, length);
    if (end > position) {
        const std::string text =
            GetText()->GetText(OVRangeSpec(OVGenericRange<int>{position, end}), true, true);
        Write(ConvertToCRLF(ToFileText(text)));
    }
    position = end;
    return position < length;
}
