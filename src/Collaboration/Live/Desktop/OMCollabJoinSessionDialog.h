#pragma once

#include "OVCollabJoinSessionDialog.h"

#include <memory>
#include <string>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// Join Live Collaboration: the host, the port, the writer's name and the
// invitation code the host's window shows; OK is enabled once all four are
// complete.
class OMCollabJoinSessionDialog : public OVCollabJoinSessionDialog
{
public:
    static constexpr const char* kObjectName = "CollabJoinDialog";

    OMCollabJoinSessionDialog(const OVNetworkAddress& address, const std::string& userName,
                              QWidget* parent = nullptr);
    ~OMCollabJoinSessionDialog() override;

    std::string GetHostText() override;
    std::string GetPortText() override;
    std::string GetUserNameText() override;
    std::string GetInvitationCodeText() override;

    // Application-modal; true on OK, with what was asked.
    bool Run(OVNetworkAddress& address, std::string& userName, std::string& invitationCode);

    QDialog* GetWindow() const { return mWindow.get(); }

private:
    void UpdateOK();

    std::unique_ptr<QDialog> mWindow;
    QLineEdit* mHost = nullptr;
    QLineEdit* mPort = nullptr;
    QLineEdit* mUserName = nullptr;
    QLineEdit* mInvitationCode = nullptr;
    QPushButton* mOK = nullptr;
};
