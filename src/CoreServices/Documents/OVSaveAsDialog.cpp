/*
 * Holds what a save panel offers, and maps a description back to the format object that can write
 * the document.
 */
#include "OVSaveAsDialog.h"

#include "OVDocument.h"
#include "OVSaveAsFormat.h"

#include <utility>

// The lists are taken as given: their lengths are not compared, so the caller must keep them
// parallel.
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

OVSaveAsFormat OVSaveAsDialog::FindFormat(OVDocument& document, const std::string& description)
{
    // An empty text would also match a format that has no description, so it is answered before
    // the formats are asked.
    if (description.empty())
        return kNullSaveAsFormat;
    const OVSaveAsFormat native = document.GetNativeFormat();
    if (native.GetDescription() == description)
        return native;
    // The first match wins, so a save-as format hides an export format with the same description.
    // The returned copy shares the format and stays valid after the list is gone.
    for (const OVSaveAsFormat& format : document.GetSaveAsFormats())
        if (format.GetDescription() == description)
            return format;
    for (const OVSaveAsFormat& format : document.GetExportFormats())
        if (format.GetDescription() == description)
            return format;
    return kNullSaveAsFormat;
}
