/*
 * Opens the revisions window over a document's window and tidies up when it closes. The sheet owns
 * the working copy; it and the controller each clear their link before deleting the other.
 */
#include "OMRevisionsSheet.h"

#include "OMDocumentWindow.h"
#include "OMRevisionDialogController.h"
#include "OMSPDocument.h"
#include "OVRevisionsDialog.h"
#include "OVSPDocument.h"
#include "OVSPText.h"

#include <QWidget>

OMRevisionsSheet* OMRevisionsSheet::Open(OMSPDocument& document)
{
    OVSPDocument* script = document.GetQuireDocument();
    OMDocumentWindow* documentWindow = document.GetDocumentWindow();
    QWidget* window = documentWindow ? documentWindow->GetNSWindow() : nullptr;
    // The dialog needs a text to work on and a visible window to be modal to; otherwise nothing is
    // created.
    if (!script || !script->GetSPText() || !window || !window->isVisible())
        return nullptr;
    auto* sheet = new OMRevisionsSheet(document);
    auto* controller = new OMRevisionDialogController(*sheet, window);
    sheet->mController = controller;
    controller->setWindowModality(Qt::WindowModal);
    controller->ShowWindow();
    return sheet;
}

OMRevisionsSheet::OMRevisionsSheet(OMSPDocument& document)
    : mDialog(std::make_shared<OVRevisionsDialog>(*document.GetQuireDocument()->GetSPText())),
      mDocument(document)
{}

OMRevisionsSheet::~OMRevisionsSheet()
{
    if (OMRevisionDialogController* controller = mController) {
        mController = nullptr;
        // Without this the window's destructor would delete the sheet a second time.
        controller->DetachSheet();
        controller->hide();
        controller->deleteLater();
    }
}

void OMRevisionsSheet::Closed(bool accepted)
{
    // Cancel leaves the script neither marked as changed nor redrawn.
    if (!accepted)
        return;
    if (OVSPDocument* script = mDocument.GetQuireDocument()) {
        // The sets are part of the file: a changed script asks to be saved.
        script->SetDirty(true);
        script->Refresh();
    }
}
