/*
 * Passes selection changes to the dialog's UpdateButtons; without a dialog they are dropped.
 */
#include "OMCorlanMultiColumnStringTableViewController.h"

#include "OVCorlanDialog.h"

void OMCorlanMultiColumnStringTableViewController::SelectionChanged()
{
    if (mDialog)
        mDialog->UpdateButtons();
}
