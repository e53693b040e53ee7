/*
 * Lets a factory without its own add variant show the plain dialog.
 */
#include "OVCorlanSignInDialogFactory.h"

OVCorlanSignInDialogFactory::~OVCorlanSignInDialogFactory() = default;

void OVCorlanSignInDialogFactory::ShowSignInToAddDialog()
{
    ShowSignInDialog();
}
