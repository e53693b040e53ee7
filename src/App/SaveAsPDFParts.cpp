/*
 * Fills three slots with callbacks that run the Save as PDF dialogs and make the PDF formats: the
 * dialog factory, the script documents' hand-offs and the text documents' hand-offs. Each callback
 * that makes a format allocates a new export object per call, so two exports never share one.
 * Removal empties the slots in reverse order.
 */
#include "SaveAsPDFParts.h"

#include "OMSaveAsPDFDialogImpFactory.h"
#include "OVPrintingPrefs.h"
#include "OVRTDocument.h"
#include "OVRTDocumentHandoffs.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPToPDFExportObject.h"
#include "OVSaveAsFormat.h"
#include "OVSaveScriptAsPDFDialog.h"
#include "OVSaveTextAsPDFDialog.h"
#include "OVTextToPDFExportObject.h"

void InstallSaveAsPDFParts()
{
    OVSaveAsPDFDialogImpFactory::SetInstance(new OMSaveAsPDFDialogImpFactory(
        [](bool includeTitlePage) {
            return OVSaveAsFormat(new OVSPToPDFExportObject(includeTitlePage));
        },
        [] { return OVSaveAsFormat(new OVTextToPDFExportObject()); }));
    OVSPDocumentHandoffs::InstallSaveAsPDF(
        [](OVSPDocument& document, const std::string& name) {
            return OVSaveScriptAsPDFDialog(&document, name).DoModal();
        },
        // In the Save As list the title page follows the last print run.
        [](OVSPDocument&) {
            // The preference is read when the list asks for the format, not at installation, so a
            // print run made meanwhile counts.
            return OVSaveAsFormat(
                new OVSPToPDFExportObject(OVPrintingPrefs::Instance().GetTitlePage()));
        });
    OVRTDocumentHandoffs::InstallSaveAsPDF(
        [](OVRTDocument& document, const std::string& name) {
            return OVSaveTextAsPDFDialog(&document, name).DoModal();
        },
        [] { return OVSaveAsFormat(new OVTextToPDFExportObject()); });
}

void RemoveSaveAsPDFParts()
{
    OVRTDocumentHandoffs::InstallSaveAsPDF({}, {});
    OVSPDocumentHandoffs::InstallSaveAsPDF({}, {});
    OVSaveAsPDFDialogImpFactory::DeleteInstance();
}
