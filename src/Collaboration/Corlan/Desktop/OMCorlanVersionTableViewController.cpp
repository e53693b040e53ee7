/*
 * Passes selection changes on to the dialog, or drops them when none is set.
 */
#include "OMCorlanVersionTableViewController.h"

#include "OVCorlanVersionHistoryDialog.h"

void OMCorlanVersionTableViewController::SelectionChanged()
{
    if (mDialog)
        mDialog->UpdateButtons();
}
