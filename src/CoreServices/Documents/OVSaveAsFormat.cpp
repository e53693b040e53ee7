/*
 * Wraps a shared format implementation as a value and forwards to it through GetImp, which asserts
 * that there is one. Saving goes through SaveIfDescribed and not straight to the implementation's
 * Save, so its check applies to every save made through the wrapper.
 */
#include "OVSaveAsFormat.h"

#include "OVAssert.h"
#include "OVNullSaveAsFormat.h"
#include "OVSaveAsFormatImp.h"

// Set up during static initialisation, so a static initialiser in another source file must not
// count on it.
const OVSaveAsFormat kNullSaveAsFormat(new OVNullSaveAsFormat);

// shared_ptr's constructor deletes the format itself when it cannot take it.
OVSaveAsFormat::OVSaveAsFormat(OVSaveAsFormatImp* format) : mFormat(format)
{
    OV_ASSERT(mFormat != nullptr);
}

OVSaveAsFormatImp& OVSaveAsFormat::GetImp() const
{
    OV_ASSERT(mFormat != nullptr);
    return *mFormat;
}

std::string OVSaveAsFormat::GetExtension() const
{
    return GetImp().GetExtension();
}

std::string OVSaveAsFormat::GetDescription() const
{
    return GetImp().GetDescription();
}

void OVSaveAsFormat::Save(OVDocument* document, const OVFileSpec& file, bool copyOnly) const
{
    GetImp().SaveIfDescribed(document, file, copyOnly);
}

bool OVSaveAsFormat::operator==(const OVSaveAsFormat& other) const
{
    // The texts are compared, not the pointers, so a separately made null format also equals
    // kNullSaveAsFormat.
    return GetExtension() == other.GetExtension() && GetDescription() == other.GetDescription();
}
