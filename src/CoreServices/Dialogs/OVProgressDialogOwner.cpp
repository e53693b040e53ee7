/*
 * Asks the factory for a started progress window and forwards to it; without a window, SetText
 * does nothing.
 */
#include "OVProgressDialogOwner.h"

#include "OVDialogFactory.h"
#include "OVProgressDialog.h"

OVProgressDialogOwner::OVProgressDialogOwner(const std::string& text, const std::string& caption)
{
    // The factory takes the caption first, the reverse of this constructor's order.
    if (OVDialogFactory* factory = OVDialogFactory::Instance())
        mDialog = factory->CreateStartedProgressDialog(caption, text);
}

OVProgressDialogOwner::~OVProgressDialogOwner() = default;

void OVProgressDialogOwner::SetText(const std::string& text)
{
    if (mDialog)
        mDialog->SetText(text);
}

bool OVProgressDialogOwner::IsCancelled() const
{
    return mDialog && mDialog->IsCancelled();
}
