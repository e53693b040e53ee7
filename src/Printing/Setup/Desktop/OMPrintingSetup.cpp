#include "OMPrintingSetup.h"

#include "OMPrintDialogFactory.h"
#include "OMQuirePrinterFactory.h"
#include "OMSaveScriptAsPDFPanel.h"
#include "OVPrintSpec.h"
#include "OVPrintingPrefs.h"
#include "OVRTDocument.h"
#include "OVRTDocumentHandoffs.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPToPDFExportObject.h"
#include "OVScriptPrintMgr.h"
#include "OVTextDocumentPrinter.h"
#include "OVTextToPDFExportObject.h"
#include "StClearPrintingPrefs.h"

void OMPrintingSetup::Install()
{
    OVQuirePrinterFactory::SetInstance(new OMQuirePrinterFactory());
    OVPrintDialogFactory::SetInstance(new OMPrintDialogFactory());
    OVSPDocumentHandoffs::InstallPrintMgr([](OVSPDocument& document) {
        return std::unique_ptr<OVPrintMgr>(
            std::make_unique<OVScriptPrintMgr>(document.GetPrintSpec(), &document));
    });
    OVSPDocumentHandoffs::InstallSaveAsPDF(
        [](OVSPDocument& document, const std::string& name) {
            return OMSaveScriptAsPDFPanel::Run(document, name);
        },
        [](OVSPDocument&) {
            return OVSaveAsFormat(
                new OVSPToPDFExportObject(OVPrintingPrefs::Instance().GetTitlePage()));
        });
    OVRTDocumentHandoffs::InstallPrintMgr([](OVRTDocument& document) {
        return std::unique_ptr<OVPrintMgr>(
            std::make_unique<OVTextDocumentPrinter>(document.GetPrintSpec(), &document));
    });
    OVRTDocumentHandoffs::InstallSaveAsPDF(
        [](OVRTDocument& document, const std::string& name) {
            OVPrintSpec spec = document.GetPrintSpec();
            StClearPrintingPrefs clearPrintingPrefs(spec);
            return document.RunSaveAsDialog({OVSaveAsFormat(new OVTextToPDFExportObject())}, name,
                                            std::string(), false);
        },
        [] { return OVSaveAsFormat(new OVTextToPDFExportObject()); });
}

void OMPrintingSetup::Remove()
{
    OVRTDocumentHandoffs::InstallSaveAsPDF({}, {});
    OVRTDocumentHandoffs::InstallPrintMgr({});
    OVSPDocumentHandoffs::InstallSaveAsPDF({}, {});
    OVSPDocumentHandoffs::InstallPrintMgr({});
    OVPrintDialogFactory::DeleteInstance();
    OVQuirePrinterFactory::DeleteInstance();
}
