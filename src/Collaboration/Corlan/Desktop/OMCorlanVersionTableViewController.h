#pragma once

#include "OMMultiColumnStringTableViewController.h"

class OVCorlanVersionHistoryDialog;

// The version history's table: one row per version under the columns
// "Version", "Draft", "Comment" and "Saved"; a new selection updates the
// window's buttons.
class OMCorlanVersionTableViewController : public OMMultiColumnStringTableViewController
{
public:
    void SetDialog(OVCorlanVersionHistoryDialog* dialog) { mDialog = dialog; }

protected:
    void SelectionChanged() override;

private:
    OVCorlanVersionHistoryDialog* mDialog = nullptr;
};
