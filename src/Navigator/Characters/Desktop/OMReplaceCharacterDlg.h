#pragma once

#include "OVReplaceCharacterDlg.h"

#include <memory>

class OMReplaceCharacterDlgController;
class QWidget;

// The Qt half of Replace Character: the dialog logic with its modal window.
class OMReplaceCharacterDlg : public OVReplaceCharacterDlg
{
public:
    OMReplaceCharacterDlg(OVScript* script, OVTextInterface* titlePage, QWidget* parent = nullptr);
    ~OMReplaceCharacterDlg() override;

    // Runs the window modally until OK or Cancel ends it.
    void Run();
    OMReplaceCharacterDlgController& GetController() const { return *mController; }

private:
    std::unique_ptr<OMReplaceCharacterDlgController> mController;
};
