/*
 * Strips the extension from the document's name, runs a save dialog that offers one PDF type, and
 * writes the chosen file from Save with an exporter built from the title page preference.
 */
#include "OMSaveScriptAsPDFPanel.h"

#include "OVDocument.h"
#include "OVPreference.h"
#include "OVPrintSpec.h"
#include "OVSPToPDFExportObject.h"
#include "OVSaveAsFormat.h"
#include "StClearPrintingPrefs.h"

namespace {

const char* const kIncludeTitlePageInPDFKey = "Include title page in PDF";

} // namespace

bool OMSaveScriptAsPDFPanel::Run(OVDocument& document, const std::string& name)
{
    std::string proposed = name;
    // Only the last dot counts: "Draft.v2.txt" is proposed as "Draft.v2", and a name without a dot
    // stays whole.
    const std::string::size_type dot = proposed.rfind('.');
    if (dot != std::string::npos)
        proposed.erase(dot);
    OVPrintSpec spec = document.GetPrintSpec();
    // A named local, so it lasts until the dialog has returned.
    StClearPrintingPrefs clearPrintingPrefs(spec);
    // Serves only for its description and extension, which don't depend on the flag; Save builds
    // its own exporter.
    const OVSPToPDFExportObject format(true);
    OMSaveScriptAsPDFPanel panel(&document, {format.GetDescription()}, {format.GetExtension()},
                                 std::string(), proposed);
    return panel.OVSaveAsDialog::Run(false);
}

void OMSaveScriptAsPDFPanel::Save(const OVFileSpec& file, const std::string&, bool)
{
    if (!GetDocument())
        return;
    bool includeTitlePage = true;
    OVPreference().GetBool(kIncludeTitlePageInPDFKey, includeTitlePage);
    OVSaveAsFormat(new OVSPToPDFExportObject(includeTitlePage)).Save(GetDocument(), file, false);
}
