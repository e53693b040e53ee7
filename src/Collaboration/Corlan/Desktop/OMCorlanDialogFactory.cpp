/*
 * Gives the caller sole ownership of a new project window.
 */
#include "OMCorlanDialogFactory.h"

#include "OMCorlanDialog.h"

std::unique_ptr<OVCorlanDialog> OMCorlanDialogFactory::CreateDialog()
{
    return std::make_unique<OMCorlanDialog>();
}
