#pragma once

#include <map>
#include <string>

class OVCollabChatController;

// The chat window's logic: the transcript, the participants (by name, with
// who has control) and the actions of its buttons. The platform shows it.
class OVCollabChatDialog
{
public:
    using Participants = std::map<std::string, bool>;

    explicit OVCollabChatDialog(OVCollabChatController& chat);
    OVCollabChatDialog(const OVCollabChatDialog&) = delete;
    OVCollabChatDialog& operator=(const OVCollabChatDialog&) = delete;
    virtual ~OVCollabChatDialog();

    virtual void Show(bool guest, const std::string& host, const std::string& port) = 0;
    virtual void AppendLine(const std::string& text) = 0;
    virtual std::string GetMessageText() = 0;
    virtual void Close() = 0;
    virtual void UpdateUserList(const Participants& participants) = 0;
    // The buttons follow the session's state.
    virtual void UpdateControls() = 0;

    // Each change of the list is told in the transcript.
    void AddUser(const std::string& name);
    void RemoveUser(const std::string& name);
    void MarkInControl(const std::string& name);

    // Share Script: asks first; then the chat shares.
    void ShareAction();
    // Leave: answers whether the window may close. A connected writer is
    // asked first.
    bool LeaveAction();
    void SendAction();
    void RequestControlAction();

    // What the buttons may do now.
    bool CanShare() const;
    bool CanRequestControl() const;

    const Participants& GetParticipants() const { return mParticipants; }
    OVCollabChatController& GetChat() const { return mChat; }

private:
    void Announce(const std::string& name, const char* what);

    OVCollabChatController& mChat;
    Participants mParticipants;
};
