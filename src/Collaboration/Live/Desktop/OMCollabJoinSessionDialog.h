#pragma once

#include "OVCollabJoinSessionDialog.h"

#include <memory>
#include <string>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// Join Live Collaboration: the host, the port and the writer's name; OK is
// enabled once all three are complete.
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

    // Application-modal; true on OK, with what was asked.
    bool Run(OVNetworkAddress& address, std::string& userName);

    QDialog* GetWindow() const { return mWindow.get(); }

private:
    void UpdateOK();

    std::unique_ptr<QDialog> mWindow;
    QLineEdit* mHost = nullptr;
    QLineEdit* mPort = nullptr;
    QLineEdit* mUserName = nullptr;
    QPushButton* mOK = nullptr;
};
