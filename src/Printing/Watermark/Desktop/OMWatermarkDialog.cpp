/*
 * Opens the watermark sheet over the document's window and returns without waiting for it to
 * close.
 */
#include "OMWatermarkDialog.h"

#include "OMWatermarkDialogController.h"
#include "OMWindow.h"
#include "OVQuireDocument.h"

OMWatermarkDialog::OMWatermarkDialog(OVQuireDocument* document) : OVWatermarkDialog(document) {}

OMWatermarkDialog::~OMWatermarkDialog() = default;

QWidget* OMWatermarkDialog::DocumentWindowOf(OVQuireDocument* document)
{
    auto* window = document ? dynamic_cast<OMWindow*>(document->GetWindow()) : nullptr;
    return window ? window->GetNSWindow() : nullptr;
}

void OMWatermarkDialog::Run()
{
    // shared_from_this requires that a shared_ptr already owns this dialog. The controller has no
    // other owner here, so WA_DeleteOnClose frees it.
    auto* controller =
        new OMWatermarkDialogController(shared_from_this(), DocumentWindowOf(mDocument));
    controller->setAttribute(Qt::WA_DeleteOnClose);
    controller->setWindowModality(Qt::WindowModal);
    controller->show();
}
