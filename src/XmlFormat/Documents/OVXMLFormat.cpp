#include "OVXMLFormat.h"

#include "OVAssert.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVPlatformDocument.h"
#include "OVQuireDocument.h"
#include "OVStringResource.h"

namespace {

constexpr int kDescriptionID = 61590;

} // namespace

OVXMLFormat::~OVXMLFormat() = default;

std::string OVXMLFormat::GetExtension() const
{
    return "ovx";
}

std::string OVXMLFormat::GetDescription() const
{
    return OVStringResource(kDescriptionID).GetString();
}

void OVXMLFormat::Save(OVDocument* document, const OVFileSpec& file, bool copyOnly)
{
    auto* quireDocument = dynamic_cast<OVQuireDocument*>(document);
    OV_ASSERT(quireDocument != nullptr);
    // The document base writes a new file beside the target and renames it
    // into place, so the target is not made beforehand: a save that fails
    // leaves no empty document behind.
    quireDocument->SaveToFile(OVFile(file), copyOnly ? OVQuireDocument::SaveTarget::kCopy
                                                     : OVQuireDocument::SaveTarget::kOwnFile);
    if (copyOnly)
        return;
    if (OVPlatformDocument* platform = quireDocument->GetPlatformDocument()) {
        platform->NoteSavedFile(file);
        quireDocument->SetTitle(file.GetName());
    }
}
