#include "OMPrintingSetup.h"

#include "OMPrintDialogFactory.h"
#include "OMQuirePrinterFactory.h"
#include "OVRTDocument.h"
#include "OVRTDocumentHandoffs.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVScriptPrintMgr.h"
#include "OVTextDocumentPrinter.h"

void OMPrintingSetup::Install()
{
    OVQuirePrinterFactory::SetInstance(new OMQuirePrinterFactory());
    OVPrintDialogFactory::SetInstance(new OMPrintDialogFactory());
    OVSPDocumentHandoffs::InstallPrintMgr([](OVSPDocument& document) {
        return std::unique_ptr<OVPrintMgr>(
            std::make_unique<OVScriptPrintMgr>(document.GetPrintSpec(), &document));
    });
    OVRTDocumentHandoffs::InstallPrintMgr([](OVRTDocument& document) {
        return std::unique_ptr<OVPrintMgr>(
            std::make_unique<OVTextDocumentPrinter>(document.GetPrintSpec(), &document));
    });
}

void OMPrintingSetup::Remove()
{
    OVRTDocumentHandoffs::InstallPrintMgr({});
    OVSPDocumentHandoffs::InstallPrintMgr({});
    OVPrintDialogFactory::DeleteInstance();
    OVQuirePrinterFactory::DeleteInstance();
}
