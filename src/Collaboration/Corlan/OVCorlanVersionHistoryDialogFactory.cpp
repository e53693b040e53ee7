/*
 * Creates the version history window when GetDialog is first called and owns it until DeleteDialog
 * or its own destruction.
 */
#include "OVCorlanVersionHistoryDialogFactory.h"

#include "OVCorlanVersionHistoryDialog.h"

OVCorlanVersionHistoryDialogFactory::OVCorlanVersionHistoryDialogFactory() = default;

OVCorlanVersionHistoryDialogFactory::~OVCorlanVersionHistoryDialogFactory() = default;

OVCorlanVersionHistoryDialog* OVCorlanVersionHistoryDialogFactory::GetDialog()
{
    // If CreateDialog gave null, the next call tries again. After DeleteDialog, a call here would
    // make a new window.
    if (!mDialog)
        mDialog = CreateDialog();
    return mDialog.get();
}

void OVCorlanVersionHistoryDialogFactory::DeleteDialog()
{
    mDialog.reset();
}
