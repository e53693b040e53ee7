/*
 * Puts a check in front of the virtual Save: one missing text is enough, so extension "txt" with
 * an empty description writes nothing.
 */
#include "OVSaveAsFormatImp.h"

OVSaveAsFormatImp::~OVSaveAsFormatImp() = default;

void OVSaveAsFormatImp::SaveIfDescribed(OVDocument* document, const OVFileSpec& file, bool copyOnly)
{
    if (GetExtension().empty() || GetDescription().empty())
        return;
    Save(document, file, copyOnly);
}
