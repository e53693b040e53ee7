/*
 * Shows the deprecated-format warning by asking the installed dialog factory for the platform
 * implementation and handing it to the modal dialog base, which the check box answer is later read
 * back from.
 */
#include "OVDeprecatedFileWarningDlg.h"

#include "OVAssert.h"
#include "OVDialogFactory.h"

namespace {

std::unique_ptr<OVDeprecatedFileWarningDlgImp>
NewDeprecatedFileWarningImp(const std::string& message, const std::string& title)
{
    // A factory must be installed before the first warning is constructed, because the dialog
    // cannot exist without its implementation.
    OVDialogFactory* factory = OVDialogFactory::Instance();
    OV_ASSERT(factory);
    return factory->CreateDeprecatedFileWarningDialog(message, title);
}

} // namespace

OVDeprecatedFileWarningDlg::OVDeprecatedFileWarningDlg(const std::string& message,
                                                       const std::string& title)
    : OVModalDialog(NewDeprecatedFileWarningImp(message, title))
{}

OVDeprecatedFileWarningDlg::~OVDeprecatedFileWarningDlg() = default;

bool OVDeprecatedFileWarningDlg::GetDontShowAgain() const
{
    return GetImp().GetDontShowAgain();
}
