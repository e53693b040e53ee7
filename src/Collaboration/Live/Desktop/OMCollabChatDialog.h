#pragma once

#include "OVCollabChatDialog.h"

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The session's chat window: the host and port, the transcript, the
// participants (the one in control marked), the message field with Send,
// and Share Script, Request Control and Leave. Closing it is leaving.
class OMCollabChatDialog : public OVCollabChatDialog
{
public:
    static constexpr const char* kObjectName = "CollabChatWindow";
    // The transcript keeps this many latest lines, however long a session
    // talks.
    static constexpr int kTranscriptLines = 5000;
    // Put before the name of the writer in control.
    static constexpr const char* kInControlMark = "\xE2\x96\xB6 ";

    explicit OMCollabChatDialog(OVCollabChatController& chat);
    ~OMCollabChatDialog() override;

    void Show(bool guest, const std::string& host, const std::string& port) override;
    void AppendLine(const std::string& text) override;
    std::string GetMessageText() override;
    void Close() override;
    void UpdateUserList(const Participants& participants) override;
    void UpdateControls() override;

    QWidget* GetWindow() const { return mWindow.get(); }

private:
    std::unique_ptr<QWidget> mWindow;
    QLabel* mSession = nullptr;
    // The host's invitation code, which the writers it invites type.
    QLabel* mInvitationCode = nullptr;
    QPlainTextEdit* mTranscript = nullptr;
    QListWidget* mParticipants = nullptr;
    QLineEdit* mMessage = nullptr;
    QPushButton* mSend = nullptr;
    QPushButton* mShare = nullptr;
    QPushButton* mRequestControl = nullptr;
    QPushButton* mLeave = nullptr;
    bool mClosing = false;
};
