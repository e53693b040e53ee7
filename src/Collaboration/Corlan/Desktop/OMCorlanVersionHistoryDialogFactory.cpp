/*
 * Makes a new Qt dialog on each call and gives it to the caller.
 */
#include "OMCorlanVersionHistoryDialogFactory.h"

#include "OMCorlanVersionHistoryDialog.h"

std::unique_ptr<OVCorlanVersionHistoryDialog> OMCorlanVersionHistoryDialogFactory::CreateDialog()
{
    return std::make_unique<OMCorlanVersionHistoryDialog>();
}
