#pragma once

#include "OVCharacterNamesDialog.h"

#include <memory>

class OMNamesDatabaseDialogController;

// The Qt half of the names database dialog: holds its window, made once and
// kept until shut-down.
class OMNamesDatabaseDialog : public OVCharacterNamesDialog
{
public:
    OMNamesDatabaseDialog();
    ~OMNamesDatabaseDialog() override;

    OMNamesDatabaseDialogController* GetController() const { return mController.get(); }

    // The dialog once shown; null before.
    static OMNamesDatabaseDialog* GetInstance();
    // Deletes the dialog and its window when there is one.
    static void DeleteInstance();

private:
    std::unique_ptr<OMNamesDatabaseDialogController> mController;
};

// Makes the dialog on first use; a dialog whose window was closed starts
// again from empty fields, an open or minimised one keeps its results. The
// window comes to the front as the active window.
void ShowNamesDatabaseDialog();
