/*
 * Turns the client's notifications into the state of the project window and the user's clicks into
 * calls on the manager. Notify tells events apart by comparing their names and arguments with the
 * status texts, then updates title, information line, table and buttons through the virtual
 * functions. Whether a button is on follows from the selected row, a running request and the
 * signed-in state, which UpdateButtons reads afresh each time. The View History action is shared
 * by all dialogs.
 */
#include "OVCorlanDialog.h"

#include "OVCorlanMgr.h"
#include "OVCorlanProject.h"
#include "OVCorlanSavingDocumentSuccessMessage.h"
#include "OVCorlanSendCommand.h"
#include "OVCorlanStatus.h"
#include "OVCorlanText.h"
#include "OVDialogFactory.h"
#include "OVNotification.h"

#include <utility>

namespace {

OVCorlanDialog::ViewHistoryAction& InstalledViewHistory()
{
    static OVCorlanDialog::ViewHistoryAction action;
    return action;
}

} // namespace

OVCorlanDialog::OVCorlanDialog() = default;

OVCorlanDialog::~OVCorlanDialog() = default;

void OVCorlanDialog::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    if (name == CorlanStatusText(kCorlanSignedOutNotification)) {
        SetTitle(CorlanText("kCorlanWindowSignedOut"));
        RefreshForSignInState();
    } else if (name == CorlanStatusText(kCorlanProjectListUpdated)) {
        SetProjects(manager.GetProjects());
    } else if (name == CorlanStatusText(kCorlanCommandSent)) {
        const std::string sent = notification.GetArgument();
        SetInfo(sent);
        // The old rows go as soon as a sign-in starts, so they are not shown while its answer is
        // awaited.
        if (sent == CorlanStatusText(kCorlanSigningIn))
            SetProjects({});
        UpdateButtons();
    } else if (name == CorlanStatusText(kCorlanCommandComplete)) {
        const std::string complete = notification.GetArgument();
        // "Could not connect" alone would not tell a server that is down
        // from one that is not trusted or never answered.
        const std::string cause = complete == CorlanStatusText(kCorlanCouldNotConnect)
                                      ? manager.GetConnectionCause()
                                      : std::string();
        // With a cause the line reads as the completion text, a full stop and the cause; without
        // one the text stands alone.
        SetInfo(cause.empty() ? complete : complete + ". " + cause);
        if (complete == CorlanStatusText(kCorlanSignedIn)) {
            SetTitle(CorlanText("kCorlanWindowSignedIn"));
            RefreshForSignInState();
        } else if (complete == CorlanStatusText(kCorlanInvalidUserOrPassword)) {
            // Puts back the rows that were cleared when this sign-in was sent.
            SetProjects(manager.GetProjects());
        } else if (complete == CorlanStatusText(kCorlanProjectSaved)) {
            // Only the save request's own message carries the row's values.
            if (const auto* saved = dynamic_cast<const OVCorlanSavingDocumentSuccessMessage*>(
                    notification.mMessage)) {
                // The manager's entry must be updated first, since the table is refilled from the
                // manager's list.
                manager.UpdateProject(saved->GetTitle(), saved->GetSaveDate(),
                                      saved->GetDraftName());
                SetProjects(manager.GetProjects());
            }
        }
        UpdateButtons();
    }
}

void OVCorlanDialog::RefreshForSignInState()
{
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    // Only when signed out: for a signed-in user the folder's projects would take the place of the
    // manager's list.
    if (!manager.IsSignedIn())
        manager.LoadLocalProjects();
    UpdateButtons();
}

void OVCorlanDialog::UpdateButtons()
{
    const bool idle = !OVCorlanSendCommand::IsBusy();
    // A running request makes every row count as unselected, which turns off Open, Delete and View
    // History together.
    const bool selected = GetSelectedRow() != -1 && idle;
    const bool signedIn = OVCorlanMgr::Get().IsSignedIn();
    EnableOpen(selected);
    EnableDelete(selected && signedIn);
    EnableViewHistory(selected && signedIn && HasViewHistoryAction());
    EnableProjectList(idle);
}

void OVCorlanDialog::OpenSelected()
{
    if (GetSelectedRow() == -1)
        return;
    EnableOpen(false);
    OVCorlanMgr::Get().OpenProject(GetSelectedProjectName());
    EnableOpen(true);
}

void OVCorlanDialog::DeleteSelected()
{
    if (GetSelectedRow() == -1)
        return;
    // Read once, before any message box, so that the open-document check and the deletion concern
    // the same project even if the selection changes meanwhile.
    const std::string name = GetSelectedProjectName();
    // Checked before the question is asked, because a deletion also removes the local file that
    // the open window belongs to.
    if (OVCorlanMgr::FindOpenDocument(name)) {
        OVDialogFactory::ShowMessageBox(CorlanText("kCorlanProjectOpenPrefix") + "\"" + name +
                                            "\"" + CorlanText("kCorlanProjectOpenSuffix"),
                                        CorlanText("kCorlanCloseProjectFirst"),
                                        OVDialogFactory::kOKButtons, kNoteDialogType, nullptr);
        return;
    }
    const int answer = OVDialogFactory::ShowMessageBox(
        CorlanText("kCorlanDeleteProjectTitle"), CorlanText("kCorlanDeleteProjectQuestion"),
        OVDialogFactory::kYesNoButtons, kNoteDialogType, nullptr);
    if (answer == OVDialogFactory::kYesAnswer)
        OVCorlanMgr::Get().DeleteProject(name);
}

void OVCorlanDialog::ViewHistoryOfSelected()
{
    // Calling an empty std::function throws std::bad_function_call, so the action is tested here
    // as well as in UpdateButtons.
    if (GetSelectedRow() == -1 || !HasViewHistoryAction())
        return;
    InstalledViewHistory()(GetSelectedProjectName());
}

// Replaces the action for every dialog; an empty one uninstalls it. The button follows at the next
// UpdateButtons.
void OVCorlanDialog::SetViewHistoryAction(ViewHistoryAction action)
{
    InstalledViewHistory() = std::move(action);
}

bool OVCorlanDialog::HasViewHistoryAction()
{
    return static_cast<bool>(InstalledViewHistory());
}
