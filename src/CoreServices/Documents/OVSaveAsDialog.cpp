#include "OVSaveAsDialog.h"

#include "OVDocument.h"
#include "OVFileSpec.h"
#include "OVSaveAsFormat.h"

#include <utility>

OVSaveAsDialog::OVSaveAsDialog(OVDocument* document, std::vector<std::string> descriptions,
                               std::vector<std::string> extensions, std::string title,
                               std::string name)
    : mDocument(document), mDescriptions(std::move(descriptions)),
      mExtensions(std::move(extensions)), mTitle(std::move(title)), mName(std::move(name))
{
    // Only a document with a platform half has a title.
    if (mName.empty() && mDocument && mDocument->GetPlatformDocument())
        mName = mDocument->GetTitle();
}

OVSaveAsDialog::~OVSaveAsDialog() = default;

bool OVSaveAsDialog::Run(bool copyOnly)
{
    std::string path;
    std::string description;
    if (!RunPanel(path, description))
        return false;
    try {
        Save(OVFileSpec(path), description, copyOnly);
    } catch (...) {
        // The format has already told the user what went wrong, if anything;
        // the answer says the document was not saved.
        return false;
    }
    return true;
}

void OVSaveAsDialog::Save(const OVFileSpec& file, const std::string& description, bool copyOnly)
{
    if (!mDocument)
        return;
    FindFormat(*mDocument, description).Save(mDocument, file, copyOnly);
}

OVSaveAsFormat OVSaveAsDialog::FindFormat(OVDocument& document, const std::string& description)
{
    if (description.empty())
        return kNullSaveAsFormat;
    const OVSaveAsFormat native = document.GetNativeFormat();
    if (native.GetDescription() == description)
        return native;
    for (const OVSaveAsFormat& format : document.GetSaveAsFormats())
        if (format.GetDescription() == description)
            return format;
    for (const OVSaveAsFormat& format : document.GetExportFormats())
        if (format.GetDescription() == description)
            return format;
    return kNullSaveAsFormat;
}
