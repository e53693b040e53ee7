#pragma once

#include <memory>
#include <string>

class QDialog;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;
struct OVNetworkAddress;

// Host Live Collaboration: the writer's name, the address the session
// listens on (the local network's, as it comes) and the port, 1024 to
// 65535. OK is enabled once the name and the address are given.
class OMCollabHostDialog
{
public:
    static constexpr const char* kObjectName = "CollabHostDialog";
    static constexpr int kDefaultPort = 52000;

    // The address's host is shown; a port of 0 shows the default one.
    OMCollabHostDialog(const OVNetworkAddress& address, const std::string& userName,
                       QWidget* parent = nullptr);
    ~OMCollabHostDialog();

    // Application-modal; true on OK, with what was asked.
    bool Run(OVNetworkAddress& address, std::string& userName);

    QDialog* GetWindow() const { return mWindow.get(); }

private:
    void UpdateOK();

    std::unique_ptr<QDialog> mWindow;
    QLineEdit* mUserName = nullptr;
    QLineEdit* mHost = nullptr;
    QSpinBox* mPort = nullptr;
    QPushButton* mOK = nullptr;
};
