/*
 * Creates each sign-in dialog on the stack over the active window, so it is gone as soon as its
 * DoModal returns.
 */
#include "OMCorlanSignInDialogFactory.h"

#include "OMCorlanSignInDialog.h"

#include <QApplication>

void OMCorlanSignInDialogFactory::ShowSignInDialog()
{
    OMCorlanSignInDialog dialog(QApplication::activeWindow());
    dialog.DoModal();
}

void OMCorlanSignInDialogFactory::ShowSignInToAddDialog()
{
    OMCorlanSignInDialog dialog(QApplication::activeWindow(), OMCorlanSignInDialog::kSignInToAdd);
    dialog.DoModal();
}
