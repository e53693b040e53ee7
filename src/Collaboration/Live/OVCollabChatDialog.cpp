/*
 * Keeps the list of participants and decides what the window's buttons do, while subclasses draw
 * the result. Packets change the list by way of the chat controller; button actions go back
 * through it to the session. The map's flag marks who has control.
 */
#include "OVCollabChatDialog.h"

#include "OVCollabChatController.h"
#include "OVCollabController.h"
#include "OVCollabStrings.h"
#include "OVDialogFactory.h"

OVCollabChatDialog::OVCollabChatDialog(OVCollabChatController& chat) : mChat(chat) {}

OVCollabChatDialog::~OVCollabChatDialog() = default;

void OVCollabChatDialog::Announce(const std::string& name, const char* what)
{
    AppendLine(CollabText(kCollabUserLinePrefixText) + name + CollabText(what));
}

void OVCollabChatDialog::AddUser(const std::string& name)
{
    // A name already listed keeps its control flag and is not announced again, so repeated user
    // packets are harmless.
    if (!mParticipants.emplace(name, false).second)
        return;
    UpdateUserList(mParticipants);
    Announce(name, kCollabJoinedText);
}

void OVCollabChatDialog::RemoveUser(const std::string& name)
{
    mParticipants.erase(name);
    UpdateUserList(mParticipants);
    Announce(name, kCollabLeftText);
}

void OVCollabChatDialog::MarkInControl(const std::string& name)
{
    // Control is cleared for all before one name gets it, so at most one flag is set. If Ann has
    // it and Bob is named, Ann's turns false and Bob's true; if Ann is named again, nothing is
    // redrawn or announced.
    bool hadIt = false;
    for (auto& [user, inControl] : mParticipants) {
        if (user == name)
            hadIt = inControl;
        inControl = false;
    }
    // Indexing also adds a name that was not listed yet.
    mParticipants[name] = true;
    if (hadIt)
        return;
    UpdateUserList(mParticipants);
    Announce(name, kCollabHasControlText);
    UpdateControls();
}

void OVCollabChatDialog::ShareAction()
{
    if (!mChat.GetController().IsShared()) {
        const int answer = OVDialogFactory::ShowMessageBox(
            CollabText(kCollabShareQuestionText), CollabText(kCollabShareInformativeText),
            OVDialogFactory::kOKCancelButtons, kCautionDialogType);
        if (answer == OVDialogFactory::kOKAnswer)
            mChat.ShareDocument();
    }
    UpdateControls();
}

bool OVCollabChatDialog::LeaveAction()
{
    // With the connection gone there is nothing left to interrupt, so no question is asked.
    if (!mChat.GetController().GetClient().IsConnected()) {
        mChat.Leave();
        return true;
    }
    const int answer =
        OVDialogFactory::ShowMessageBox(CollabText(kCollabLeaveQuestionText), std::string(),
                                        OVDialogFactory::kOKCancelButtons, kCautionDialogType);
    if (answer != OVDialogFactory::kOKAnswer)
        return false;
    // This leads through the controller's EndSession, which calls Close on this dialog before
    // LeaveAction has returned.
    mChat.Leave();
    return true;
}

void OVCollabChatDialog::SendAction()
{
    const std::string text = GetMessageText();
    if (!text.empty())
        mChat.SendChat(text);
}

void OVCollabChatDialog::RequestControlAction()
{
    mChat.RequestControl();
}

bool OVCollabChatDialog::CanShare() const
{
    const OVCollabController& controller = mChat.GetController();
    return controller.IsActive() && controller.IsHost() && !controller.IsShared();
}

bool OVCollabChatDialog::CanRequestControl() const
{
    const OVCollabController& controller = mChat.GetController();
    return controller.IsActive() && controller.IsShared() && !controller.HasControl();
}
