#pragma once

#include "OMMultiColumnStringTableViewController.h"

class OVCorlanDialog;

// The project window's table: a new selection updates the window's buttons.
class OMCorlanMultiColumnStringTableViewController : public OMMultiColumnStringTableViewController
{
public:
    void SetDialog(OVCorlanDialog* dialog) { mDialog = dialog; }
    OVCorlanDialog* GetDialog() const { return mDialog; }

protected:
    void SelectionChanged() override;

private:
    OVCorlanDialog* mDialog = nullptr;
};
