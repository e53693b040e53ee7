/*
 * Keeps one shared pointer to the Find window and a maker that fills it on demand.
 */
#include "OVFindDialog.h"

#include <utility>

namespace {

OVFindDialog*& ApplicationFindDialog()
{
    static OVFindDialog* sDialog = nullptr;
    return sDialog;
}

std::function<void()>& ApplicationFindDialogMaker()
{
    static std::function<void()> sMaker;
    return sMaker;
}

} // namespace

OVFindDialog::~OVFindDialog()
{
    // A window that is not the registered one must leave the registration alone.
    if (ApplicationFindDialog() == this)
        ApplicationFindDialog() = nullptr;
}

OVFindDialog* OVFindDialog::GetApplicationDialog()
{
    // The maker returns nothing: it has to call SetApplicationDialog itself, which is why the
    // pointer is read again afterwards.
    if (!ApplicationFindDialog() && ApplicationFindDialogMaker())
        ApplicationFindDialogMaker()();
    return ApplicationFindDialog();
}

OVFindDialog* OVFindDialog::FindApplicationDialog()
{
    return ApplicationFindDialog();
}

void OVFindDialog::SetApplicationDialog(OVFindDialog* dialog)
{
    ApplicationFindDialog() = dialog;
}

void OVFindDialog::SetApplicationDialogMaker(std::function<void()> maker)
{
    ApplicationFindDialogMaker() = std::move(maker);
}
