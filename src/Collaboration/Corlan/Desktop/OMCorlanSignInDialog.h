#pragma once

#include "OVCorlanSignInDialog.h"

#include <memory>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The sign-in dialog on Qt: an application-modal window with the status
// line, the name and password fields, "Sign in automatically", Sign In
// (the default button) and Work Offline. Before adding a script, a message
// over the fields says why it asks.
class OMCorlanSignInDialog : public OVCorlanSignInDialog
{
public:
    static constexpr const char* kObjectName = "CorlanSignInDialog";

    enum Variant
    {
        kSignIn,
        kSignInToAdd
    };

    explicit OMCorlanSignInDialog(QWidget* parent = nullptr, Variant variant = kSignIn);
    ~OMCorlanSignInDialog() override;

    int DoModal() override;
    void EndModal() override;

    std::string GetUserName() const override;
    std::string GetPassword() const override;
    bool GetAutoSignIn() const override;
    void SetUserName(const std::string& userName) override;
    void SetPassword(const std::string& password) override;
    void SetAutoSignIn(bool on) override;
    void SetStatus(const std::string& status) override;
    void SetStatusCause(const std::string& cause) override;
    void EnableSignIn(bool enabled) override;
    void EnableWorkOffline(bool enabled) override;
    void EnableUserName(bool enabled) override;
    void EnablePassword(bool enabled) override;
    void EnableAutoSignIn(bool enabled) override;
    void FocusPassword() override;
    void FocusUserName() override;

    QDialog* GetWindow() const { return mWindow.get(); }

protected:
    void EndModalWithCode(int code) override;

private:
    void MakeFirstResponder(QWidget* control);

    std::unique_ptr<QDialog> mWindow;
    QLabel* mStatus = nullptr;
    QLabel* mCause = nullptr;
    QLineEdit* mUserField = nullptr;
    QLineEdit* mPassField = nullptr;
    QCheckBox* mAutoSignIn = nullptr;
    QPushButton* mSignInButton = nullptr;
    QPushButton* mWorkOfflineButton = nullptr;
};
