#pragma once

#include "OVAskBeforeAutosaveDlgImp.h"

#include <memory>
#include <string>

class OMWindowController;
class QCheckBox;
class QLabel;
class QPushButton;

// The question asked before an autosave, as a Qt dialog: a message, Save and
// Don't Save buttons and two check boxes for the answers kept after it ends.
class OMAskBeforeAutosaveDialog : public OVAskBeforeAutosaveDlgImp
{
public:
    OMAskBeforeAutosaveDialog(const std::string& windowTitle, const std::string& message,
                              const std::string& saveButtonTitle);
    ~OMAskBeforeAutosaveDialog() override;

    // kSave when the dialog ends with the Save button, kDontSave otherwise
    // (Don't Save, Escape or closing the window).
    int DoModal() override;

protected:
    void SetWindowTitle(const std::string& title) override;
    void SetMessage(const std::string& message) override;
    void SetSaveButtonTitle(const std::string& title) override;

private:
    std::unique_ptr<OMWindowController> mDialog;
    QLabel* mMessageLabel;
    QPushButton* mSaveButton;
    QCheckBox* mDontAskAgainBox;
};
