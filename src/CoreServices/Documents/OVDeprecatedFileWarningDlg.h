#pragma once

#include "OVDeprecatedFileWarningDlgImp.h"
#include "OVModalDialog.h"

#include <string>

// Warns the user that a file is in a deprecated format. Run answers
// OVDeprecatedFileWarningDlgImp::kOK when the user pressed OK.
class OVDeprecatedFileWarningDlg : public OVModalDialog<OVDeprecatedFileWarningDlgImp>
{
public:
    // The platform dialog from the dialog factory.
    OVDeprecatedFileWarningDlg(const std::string& message, const std::string& title);
    ~OVDeprecatedFileWarningDlg() override;

    // The answer of the check box after Run.
    bool GetDontShowAgain() const;
};
