/*
 * Builds the lists of formats a document can be saved or exported in, and finds a format in them
 * by its description. Texts and scripts share the same builders; a script's export list differs by
 * two more places and by the source of its PDF format. No list is kept between calls, so a newly
 * installed format appears in the next one. A search builds the whole list, takes the first match
 * and otherwise answers with a null format object, which callers detect with IsNullFormat.
 */
#include "SaveAsFormatLists.h"

#include "OVExportFormatMakers.h"
#include "OVNullSaveAsFormat.h"
#include "OVOVRFormat.h"
#include "OVRTDocumentHandoffs.h"
#include "OVSPDocumentHandoffs.h"
#include "OVXMLDocumentRoad.h"

#include <optional>

namespace {

using Place = OVExportFormatMakers::Place;

std::vector<OVSaveAsFormat> NativeFormats()
{
    const OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
    // With an empty list, a search for a native format gives the null format.
    if (!road)
        return {};
    return {road->CreateFormat()};
}

void AddIfThere(std::vector<OVSaveAsFormat>& formats, const std::optional<OVSaveAsFormat>& format)
{
    // A missing format leaves no gap, so positions depend on what is installed: without a template
    // maker, the OVOVRFormat entry moves from index 1 to index 0.
    if (format)
        formats.push_back(*format);
}

void AddInstalled(std::vector<OVSaveAsFormat>& formats, Place place)
{
    AddIfThere(formats, OVExportFormatMakers::Create(place));
}

// The script list is the text list with the converter and script-based
// editing formats before PDF.
std::vector<OVSaveAsFormat> ExportFormats(bool script, const std::optional<OVSaveAsFormat>& pdf)
{
    std::vector<OVSaveAsFormat> formats;
    AddInstalled(formats, Place::kTemplate);
    // This format is made directly, not through a maker, so an export list is never empty.
    formats.emplace_back(new OVOVRFormat);
    AddInstalled(formats, Place::kVersion5To7Template);
    AddInstalled(formats, Place::kRichText);
    AddInstalled(formats, Place::kTextOnly);
    AddInstalled(formats, Place::kTextOnlyWithLayout);
    AddInstalled(formats, Place::kHTML);
    if (script) {
        AddInstalled(formats, Place::kFileConverter);
        AddInstalled(formats, Place::kScriptBasedEditing);
    }
    AddIfThere(formats, pdf);
    AddInstalled(formats, Place::kTabDelimited);
    return formats;
}

OVSaveAsFormat FindFormat(const std::vector<OVSaveAsFormat>& formats,
                          const std::string& description)
{
    // If two formats share a description, the later one cannot be found this way.
    for (const OVSaveAsFormat& format : formats)
        if (format.GetDescription() == description)
            return format;
    return OVSaveAsFormat(new OVNullSaveAsFormat);
}

} // namespace

std::vector<OVSaveAsFormat> GetTextNativeFormats()
{
    return NativeFormats();
}

std::vector<OVSaveAsFormat> GetScriptNativeFormats()
{
    return NativeFormats();
}

std::vector<OVSaveAsFormat> GetTextExportFormats()
{
    return ExportFormats(false, OVRTDocumentHandoffs::CreatePDFFormat());
}

std::vector<OVSaveAsFormat> GetScriptExportFormats(OVSPDocument& document)
{
    return ExportFormats(true, OVSPDocumentHandoffs::CreatePDFFormat(document));
}

OVSaveAsFormat FindTextNativeFormat(const std::string& description)
{
    return FindFormat(GetTextNativeFormats(), description);
}

OVSaveAsFormat FindScriptNativeFormat(const std::string& description)
{
    return FindFormat(GetScriptNativeFormats(), description);
}

OVSaveAsFormat FindTextExportFormat(const std::string& description)
{
    return FindFormat(GetTextExportFormats(), description);
}

OVSaveAsFormat FindScriptExportFormat(OVSPDocument& document, const std::string& description)
{
    return FindFormat(GetScriptExportFormats(document), description);
}

bool IsNullFormat(const OVSaveAsFormat& format)
{
    // The test is on the class of the implementation, so it does not depend on any description;
    // the pointer cast gives null for other classes instead of throwing.
    return dynamic_cast<const OVNullSaveAsFormat*>(&format.GetImp()) != nullptr;
}
