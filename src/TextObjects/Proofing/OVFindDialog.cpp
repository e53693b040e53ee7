#include "OVFindDialog.h"

namespace {

OVFindDialog*& ApplicationFindDialog()
{
    static OVFindDialog* sDialog = nullptr;
    return sDialog;
}

} // namespace

OVFindDialog::~OVFindDialog()
{
    if (ApplicationFindDialog() == this)
        ApplicationFindDialog() = nullptr;
}

OVFindDialog* OVFindDialog::GetApplicationDialog()
{
    return ApplicationFindDialog();
}

void OVFindDialog::SetApplicationDialog(OVFindDialog* dialog)
{
    ApplicationFindDialog() = dialog;
}
