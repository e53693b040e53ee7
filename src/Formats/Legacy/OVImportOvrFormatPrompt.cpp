/*
 * Supplies the silent behaviour of the plain prompt and builds the message that a derived window
 * can show. The wording comes from string keys, joined around the document name, the extension and
 * a format description.
 */
#include "OVImportOvrFormatPrompt.h"

#include "OVOVRFormat.h"
#include "OVOrvane5_7TemplateFormat.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

namespace {

std::string PromptText(const char* key)
{
    return OVString(OVXMLStringKey(key)).mString;
}

} // namespace

OVImportOvrFormatPrompt::~OVImportOvrFormatPrompt() = default;

void OVImportOvrFormatPrompt::Run() {}

bool OVImportOvrFormatPrompt::IsSuppressed() const
{
    return true;
}

std::string OVImportOvrFormatPrompt::GetMessage() const
{
    const std::string quote = "\"";
    // Only Export writes the older formats, each under its own name.
    const bool isTemplate = mFileExtension == "ovt";
    // Only the exact lower-case "ovt" selects the template's description; "ovr" and anything else
    // get the document's.
    const std::string format =
        isTemplate ? OVOrvane5_7TemplateFormat().GetDescription() : OVOVRFormat().GetDescription();
    // The quotes are added here: the name Draft appears as "Draft", and the export command and
    // format description are quoted the same way.
    return PromptText("kOvrImportDocument") + quote + mDocumentName + quote +
           PromptText("kOvrImportOlderFormat") + mFileExtension +
           PromptText("kOvrImportNewFormat") + "\r\r" + PromptText("kOvrImportCompatible") + quote +
           PromptText("kOvrImportExport") + quote + PromptText("kOvrImportSelect") + quote +
           format + quote + ".";
}
