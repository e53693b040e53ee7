/*
 * Creates the project window, registers it for the client's four notifications and fills it;
 * closing undoes this in reverse. Registration comes before the first refresh, so that a
 * notification posted while local projects load can reach the window.
 */
#include "OVCorlanDialogFactory.h"

#include "OVCorlanDialog.h"
#include "OVCorlanMgr.h"
#include "OVCorlanStatus.h"
#include "OVCorlanText.h"
#include "OVNotificationCenter.h"

OVCorlanDialogFactory::OVCorlanDialogFactory() = default;

OVCorlanDialogFactory::~OVCorlanDialogFactory()
{
    CloseDialog();
}

void OVCorlanDialogFactory::OpenDialog()
{
    if (mDialog)
        return;
    mDialog = CreateDialog();
    // A platform may supply no window; the next OpenDialog then tries again.
    if (!mDialog)
        return;
    if (OVNotificationCenter* center = OVNotificationCenter::Instance())
        for (OVCorlanStatus name : {kCorlanSignedOutNotification, kCorlanProjectListUpdated,
                                    kCorlanCommandSent, kCorlanCommandComplete})
            center->AddObserver(mDialog.get(), CorlanStatusText(name));
    // Made on first use: a sign-in that came before shows at once.
    if (OVCorlanMgr::Get().IsSignedIn()) {
        mDialog->SetTitle(CorlanText("kCorlanWindowSignedIn"));
        mDialog->SetProjects(OVCorlanMgr::Get().GetProjects());
    }
    mDialog->RefreshForSignInState();
}

void OVCorlanDialogFactory::CloseDialog()
{
    if (!mDialog)
        return;
    // Must precede the reset: the centre was given a plain pointer, which would otherwise dangle
    // and be used at the next notification.
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance())
        center->RemoveObserver(mDialog.get(), std::string());
    mDialog.reset();
}

bool OVCorlanDialogFactory::IsDialogVisible() const
{
    return mDialog && mDialog->IsVisible();
}
