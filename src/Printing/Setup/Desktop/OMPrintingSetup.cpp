#include "OMPrintingSetup.h"

#include "OMHeaderSheet.h"
#include "OMPrintCardsDialog.h"
#include "OMPrintDialogFactory.h"
#include "OMQuirePrinterFactory.h"
#include "OMScenePrintMakers.h"
#include "OMScenePrintSpec.h"
#include "OMTitlePagePrinter.h"
#include "OMTitlePageWindow.h"
#include "OMTitlePageWindowController.h"
#include "OVOutlinePrinter.h"
#include "OVQuireDocumentHandoffs.h"
#include "OVQuirePrinter.h"
#include "OVRTDocument.h"
#include "OVRTDocumentHandoffs.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVScriptPrintMgr.h"
#include "OVTextDocumentPrinter.h"
#include "PrintingFlag.h"

void OMPrintingSetup::Install()
{
    OVQuirePrinterFactory::SetInstance(new OMQuirePrinterFactory());
    OVPrintDialogFactory::SetInstance(new OMPrintDialogFactory());
    // The print preview's pictures: a page drawn as the printer draws it.
    OVQuireDocumentHandoffs::InstallPageDrawer(
        [](OVQuireText& text, OVPrintContext& context, int startOffset) {
            OVQuirePrinter printer;
            printer.DrawPage(&text, context, startOffset);
            return true;
        });
    OVSPDocumentHandoffs::InstallPrintMgr([](OVSPDocument& document) {
        return std::unique_ptr<OVPrintMgr>(
            std::make_unique<OVScriptPrintMgr>(document.GetPrintSpec(), &document));
    });
    OVRTDocumentHandoffs::InstallPrintMgr([](OVRTDocument& document) {
        return std::unique_ptr<OVPrintMgr>(
            std::make_unique<OVTextDocumentPrinter>(document.GetPrintSpec(), &document));
    });
    // File > Print in the scene panes: the print-cards sheet and the outline
    // printer, each on a print record of its own.
    OMScenePrintMakers::Install(
        [](OMDocumentWindow& window, const std::vector<int>& scenes, bool scriptText) {
            OMPrintCardsDialog::Open(window, scenes, scriptText);
        },
        [](const OMScenePrintMakers::OutlineOrder& order) {
            return std::unique_ptr<OVPrintMgr>(std::make_unique<OVOutlinePrinter>(
                CreateScenePrintSpec(), order.mDocumentName, order.mScript, order.mScenes,
                order.mTitleVisible, order.mActionVisible, order.mSummaryVisible,
                order.mRowHeight));
        },
        &gPrinting);
    // The title page's own window prints the title page alone.
    OMTitlePageWindow::InstallPrinter([](OMTitlePageWindow& window) {
        OVSPDocument* script = window.GetQuireScript();
        if (OVRTText* titlePage = window.GetTitlePageText(); script && titlePage)
            OMTitlePagePrinter::Print(*script, *titlePage);
    });
    // The title page's own header and footer, on the sheet in title-page
    // mode over the title page's text.
    OMTitlePageWindow::InstallHeaderAndFooter([](OMTitlePageWindow& window) {
        OMHeaderSheet::Open(window.GetWindowController(), window.GetQuireScript(),
                            window.GetTitlePageText(), true);
    });
}

void OMPrintingSetup::Remove()
{
    OMTitlePageWindow::InstallPrinter({});
    OMTitlePageWindow::InstallHeaderAndFooter({});
    OMScenePrintMakers::Remove();
    OVRTDocumentHandoffs::InstallPrintMgr({});
    OVSPDocumentHandoffs::InstallPrintMgr({});
    OVQuireDocumentHandoffs::InstallPageDrawer({});
    OVPrintDialogFactory::DeleteInstance();
    OVQuirePrinterFactory::DeleteInstance();
}
