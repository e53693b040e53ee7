#pragma once

#include <string>

// Platform implementation of the warning about a file in a deprecated format:
// the caller's message, an OK button and a check box that asks for the
// warning not to be shown again.
class OVDeprecatedFileWarningDlgImp
{
public:
    // What DoModal answers: the OK button, or the window closed some other way.
    static constexpr int kOK = 2;
    static constexpr int kOther = 3;

    OVDeprecatedFileWarningDlgImp(const std::string& message, const std::string& title);
    virtual ~OVDeprecatedFileWarningDlgImp();

    OVDeprecatedFileWarningDlgImp(const OVDeprecatedFileWarningDlgImp&) = delete;
    OVDeprecatedFileWarningDlgImp& operator=(const OVDeprecatedFileWarningDlgImp&) = delete;

    // Shows the warning modally; kOK or kOther.
    virtual int DoModal() = 0;

    // The check box was on when the warning ended.
    bool GetDontShowAgain() const { return mDontShowAgain; }

protected:
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetMessage(const std::string& message) = 0;

    // Hands the kept texts to the window.
    void Setup();

    bool mDontShowAgain = false;

private:
    std::string mMessage;
    std::string mTitle;
};
