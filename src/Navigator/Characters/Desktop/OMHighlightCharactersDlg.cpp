/*
 * Puts the Highlight Characters sheet on screen for a script and settles who owns what. Open makes
 * the dialog object, Show finds a window and builds the sheet, and the sheet then owns the dialog.
 * Open gives up its own pointer only when a sheet was made.
 */
#include "OMHighlightCharactersDlg.h"

#include "OMDisplayMgr.h"
#include "OMDocumentController.h"
#include "OMDocumentWindow.h"
#include "OMHighlightCharactersDlgController.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OVSPDocument.h"
#include "OVUsageEvent.h"

#include <QWidget>

#include <memory>

OMHighlightCharactersDlg::OMHighlightCharactersDlg(OVScript* script)
    : OVHighlightCharactersDlg(script)
{
    PostUsageEvent("Highlight Characters");
}

// Scripts are matched by address; documents of another kind fail the cast and are passed over.
OMNSDocument* OMHighlightCharactersDlg::FindScriptDocument(const OVScript* script)
{
    OMDocumentController* controller = OMDocumentController::Instance();
    if (!controller || !script)
        return nullptr;
    for (OMNSDocument* document : controller->GetDocuments()) {
        auto* spDocument = dynamic_cast<OMSPDocument*>(document->GetOMDocument());
        OVSPDocument* quire = spDocument ? spDocument->GetQuireDocument() : nullptr;
        if (quire && quire->GetScript() == script)
            return document;
    }
    return nullptr;
}

// Must be called on an object made with new, because the sheet will delete it. With no window at
// all it returns early, mController stays null and ownership doesn't change.
void OMHighlightCharactersDlg::Show()
{
    // The sheet goes on the script's own window, else on the front one.
    OMNSDocument* document = FindScriptDocument(GetScript());
    QWidget* window = document ? document->GetWindowWidget() : nullptr;
    if (!window) {
        OMDocumentWindow* front = OMDisplayMgr::GetFrontDocumentWindow();
        window = front ? front->GetNSWindow() : nullptr;
    }
    if (!window)
        return;
    // The sheet owns this object from here on.
    mController = new OMHighlightCharactersDlgController(
        std::unique_ptr<OVHighlightCharactersDlg>(this), window);
    mController->setWindowModality(Qt::WindowModal);
    mController->show();
    mController->raise();
    mController->activateWindow();
}

OMHighlightCharactersDlgController* OMHighlightCharactersDlg::Open(OVScript* script)
{
    auto dialog = std::make_unique<OMHighlightCharactersDlg>(script);
    dialog->Show();
    OMHighlightCharactersDlgController* controller = dialog->GetController();
    // A controller means the sheet already holds this pointer, and keeping it here too would
    // delete it twice. Without one the unique_ptr frees the dialog on return.
    if (controller)
        dialog.release();
    return controller;
}
