#pragma once

#include <string>

// A busy window: a running bar under an action text while something of
// unknown length goes on, optionally with a Cancel button. A modal one holds
// the caller in Show until Stop; a non-modal one stays up until it is
// deleted.
class OVIndeterminateProgressDlg
{
public:
    OVIndeterminateProgressDlg(const std::string& title, const std::string& actionText,
                               bool showCancel);
    virtual ~OVIndeterminateProgressDlg();

    OVIndeterminateProgressDlg(const OVIndeterminateProgressDlg&) = delete;
    OVIndeterminateProgressDlg& operator=(const OVIndeterminateProgressDlg&) = delete;

    virtual void Show() = 0;
    virtual void Stop() = 0;

    const std::string& GetTitle() const { return mTitle; }
    const std::string& GetActionText() const { return mActionText; }
    bool GetShowCancel() const { return mShowCancel; }

private:
    std::string mTitle;
    std::string mActionText;
    bool mShowCancel;
};
