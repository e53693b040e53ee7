#include "OMCorlanSignInDialogFactory.h"

#include "OMCorlanSignInDialog.h"

#include <QApplication>

void OMCorlanSignInDialogFactory::ShowSignInDialog()
{
    OMCorlanSignInDialog dialog(QApplication::activeWindow());
    dialog.DoModal();
}
