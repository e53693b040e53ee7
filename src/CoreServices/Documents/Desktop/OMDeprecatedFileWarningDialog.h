#pragma once

#include "OVDeprecatedFileWarningDlgImp.h"

#include <memory>
#include <string>

class OMWindowController;
class QCheckBox;
class QLabel;
class QPushButton;

// The warning about a file in a deprecated format, as a Qt dialog: the
// message, a check box for not showing it again, and OK.
class OMDeprecatedFileWarningDialog : public OVDeprecatedFileWarningDlgImp
{
public:
    OMDeprecatedFileWarningDialog(const std::string& message, const std::string& title);
    ~OMDeprecatedFileWarningDialog() override;

    // kOK when the dialog ends with OK, kOther when it is closed another way.
    int DoModal() override;

protected:
    void SetTitle(const std::string& title) override;
    void SetMessage(const std::string& message) override;

private:
    std::unique_ptr<OMWindowController> mDialog;
    QLabel* mMessageLabel;
    QCheckBox* mDontShowAgainBox;
};
