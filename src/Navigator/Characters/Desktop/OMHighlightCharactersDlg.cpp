#include "OMHighlightCharactersDlg.h"

#include "OMDisplayMgr.h"
#include "OMDocumentWindow.h"
#include "OMHighlightCharactersDlgController.h"
#include "OVUsageEvent.h"

#include <QWidget>

#include <memory>

OMHighlightCharactersDlg::OMHighlightCharactersDlg(OVScript* script)
    : OVHighlightCharactersDlg(script)
{
    PostUsageEvent("Highlight Characters");
}

void OMHighlightCharactersDlg::Show()
{
    OMDocumentWindow* front = OMDisplayMgr::GetFrontDocumentWindow();
    QWidget* window = front ? front->GetNSWindow() : nullptr;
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
    if (controller)
        dialog.release();
    return controller;
}
