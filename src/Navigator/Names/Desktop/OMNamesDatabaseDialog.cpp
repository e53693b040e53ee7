/*
 * Keeps one names database dialog in a static pointer that NamesDialogInstance hands out by
 * reference, so the other functions can both read and replace it. Showing makes the dialog on
 * first use, or empties its fields when its window was closed, then raises the window and focuses
 * the name field. The quit signal deletes it.
 */
#include "OMNamesDatabaseDialog.h"

#include "OMNamesDatabaseDialogController.h"

#include <QApplication>
#include <QLineEdit>

namespace {

OMNamesDatabaseDialog*& NamesDialogInstance()
{
    static OMNamesDatabaseDialog* sDialog = nullptr;
    return sDialog;
}

} // namespace

OMNamesDatabaseDialog::OMNamesDatabaseDialog()
    : mController(std::make_unique<OMNamesDatabaseDialogController>(this))
{}

OMNamesDatabaseDialog::~OMNamesDatabaseDialog() = default;

OMNamesDatabaseDialog* OMNamesDatabaseDialog::GetInstance()
{
    return NamesDialogInstance();
}

void OMNamesDatabaseDialog::DeleteInstance()
{
    delete NamesDialogInstance();
    // Null again, so a second delete does nothing.
    NamesDialogInstance() = nullptr;
}

void ShowNamesDatabaseDialog()
{
    if (!NamesDialogInstance()) {
        NamesDialogInstance() = new OMNamesDatabaseDialog;
        // The window goes before the application does.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp,
                         [] { OMNamesDatabaseDialog::DeleteInstance(); });
    } else {
        OMNamesDatabaseDialogController& window = *NamesDialogInstance()->GetController();
        if (!window.isVisible() && !window.isMinimized())
            window.ResetAllFields();
    }
    OMNamesDatabaseDialogController& window = *NamesDialogInstance()->GetController();
    window.ShowWindow();
    window.GetNameField()->setFocus();
}
