/*
 * Connects the report commands to desktop sheets and supplies the documents that reports are
 * written into. A command arrives through the hand-off set by Install and opens a sheet; the
 * sheet's OK later reaches RunReport in the base class, which calls back here for a blank document
 * and for its title. Install must run before a command can open a sheet.
 */
#include "OMReportFactory.h"

#include "OMCastReportDialogController.h"
#include "OMCharacterReportDialogController.h"
#include "OMDocument.h"
#include "OMDocumentController.h"
#include "OMDocumentWindow.h"
#include "OMLocationReportDialogController.h"
#include "OMNSDocument.h"
#include "OMRTDocument.h"
#include "OMReportDialogController.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OMSceneReportDialogController.h"
#include "OMScriptNotesDialogController.h"
#include "OMScriptReportDialogController.h"
#include "OMStatReportSheetController.h"
#include "OMWindow.h"
#include "OVQuireDocument.h"
#include "OVRTDocument.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSplitViewState.h"

#include <QWidget>

namespace {

// Null when the host's window is of another kind; RunReport then skips the display's selection and
// scrolling. The host must already have its document, which both callers establish with their
// casts.
OVTextDisplay* DisplayOf(OMNSDocument* host)
{
    auto* window = dynamic_cast<OMDocumentWindow*>(host->GetOMDocument()->GetMacWindow());
    return window ? window->GetTextDisplay() : nullptr;
}

} // namespace

OMReportFactory::OMReportFactory() = default;

OMReportFactory::~OMReportFactory() = default;

void OMReportFactory::Install()
{
    OVReportFactory::SetInstance(new OMReportFactory);
    // The hand-off looks the factory up at each command instead of capturing it, so it follows a
    // later change of instance and does nothing when there is none.
    OVSPDocumentHandoffs::InstallReports(
        [](int commandID, OVSPDocument& document) {
            if (OVReportFactory* factory = OVReportFactory::Instance())
                factory->ShowReportDialog(commandID, document.GetWindow(), &document);
        },
        &OVReportFactory::IsReportBuilt);
}

void OMReportFactory::Remove()
{
    // The hand-off goes first, so that no command is still routed here once the factory is
    // deleted.
    OVSPDocumentHandoffs::InstallReports(nullptr);
    OVReportFactory::DeleteInstance();
}

OMReportDialogController* OMReportFactory::CreateSheet(int commandID, OVSPDocument* document,
                                                       QWidget* parent)
{
    // A report needs a case here for its sheet and a row in ReportMakers for its run. With a row
    // alone, IsReportBuilt says yes but ShowReportDialog shows nothing.
    switch (commandID) {
    case kSceneReport:
        return new OMSceneReportDialogController(commandID, document, parent);
    case kScriptReport:
        return new OMScriptReportDialogController(commandID, document, parent);
    case kCastReport:
        return new OMCastReportDialogController(commandID, document, parent);
    case kStatisticsReport:
        return new OMStatReportSheetController(commandID, document, parent);
    case kCharacterReport:
        return new OMCharacterReportDialogController(commandID, document, parent);
    case kLocationReport:
        return new OMLocationReportDialogController(commandID, document, parent);
    case kScriptNoteReport:
        return new OMScriptNotesDialogController(commandID, document, parent);
    default:
        return nullptr;
    }
}

void OMReportFactory::ShowReportDialog(int commandID, OVWindow* window, OVSPDocument* document)
{
    // The cast gives null for a null window as well as for one of another kind, so both end at the
    // check below.
    auto* mac = dynamic_cast<OMWindow*>(window);
    QWidget* parent = mac ? mac->GetNSWindow() : nullptr;
    if (!parent || !document)
        return;
    OMReportDialogController* sheet = CreateSheet(commandID, document, parent);
    if (!sheet)
        return;
    // Qt applies a change of modality only when a window is next shown, so this precedes show().
    // The controls are filled before then too, and the sheet appears with its stored choices.
    sheet->setWindowModality(Qt::WindowModal);
    sheet->WindowDidLoad();
    // show() returns at once; the report runs later, from the OK button. No pointer to the sheet
    // is kept, as it deletes itself when it finishes.
    sheet->show();
    sheet->raise();
    sheet->activateWindow();
}

OVReportFactory::DocumentAndDisplay OMReportFactory::CreateBlankTextDocument()
{
    OMNSDocument* host = OMNSDocument::DocumentWithBlankTextDoc(true);
    auto* platform = host ? dynamic_cast<OMRTDocument*>(host->GetOMDocument()) : nullptr;
    // A pair of nulls tells RunReport to stop without making a report.
    if (!platform)
        return {nullptr, nullptr};
    return {platform->GetQuireDocument(), DisplayOf(host)};
}

OVReportFactory::DocumentAndDisplay OMReportFactory::CreateBlankScriptDocument()
{
    OMNSDocument* host = OMNSDocument::DocumentWithBlankScriptDoc(true);
    auto* platform = host ? dynamic_cast<OMSPDocument*>(host->GetOMDocument()) : nullptr;
    if (!platform)
        return {nullptr, nullptr};
    // The new script window gets a default split view state before the windows are shown.
    if (OMSPWindow* window = platform->GetSPWindow())
        window->SetSplitViewState(OVSplitViewState());
    host->ShowWindows();
    return {platform->GetQuireDocument(), DisplayOf(host)};
}

void OMReportFactory::SetDocumentTitle(OVQuireDocument& document, const std::string& title)
{
    // Finds the host by the address of its document, not by title, so documents with equal titles
    // are not confused. Without a controller or a matching host, the base class titles the
    // document itself.
    if (OMDocumentController* controller = OMDocumentController::Instance())
        for (OMNSDocument* host : controller->GetDocuments())
            if (host->GetOMDocument() && host->GetOMDocument()->GetDocument() == &document) {
                host->SetDocumentTitle(title);
                return;
            }
    OVReportFactory::SetDocumentTitle(document, title);
}
