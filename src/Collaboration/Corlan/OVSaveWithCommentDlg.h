#pragma once

#include <string>

class OVSaveWithCommentDlgDelegate;

// The comment sheet: a comment, a draft name, a default button and Cancel,
// hung on a window; its delegate decides the title, the button's title and
// the action. Run shows it and returns; the sheet then belongs to itself
// and goes when either button closes it, with its delegates.
class OVSaveWithCommentDlg
{
public:
    OVSaveWithCommentDlg() = default;
    virtual ~OVSaveWithCommentDlg();

    OVSaveWithCommentDlg(const OVSaveWithCommentDlg&) = delete;
    OVSaveWithCommentDlg& operator=(const OVSaveWithCommentDlg&) = delete;

    // The default button: the delegate's action with the comment first and
    // the draft name second.
    virtual void OnOK();
    virtual void Run() = 0;
    virtual std::string GetComment() const = 0;
    virtual void SetComment(const std::string& comment) = 0;
    virtual std::string GetDraftName() const = 0;
    virtual void SetDraftName(const std::string& draftName) = 0;
    virtual OVSaveWithCommentDlgDelegate* GetDelegate() const = 0;
    virtual std::string GetTitle() const = 0;
};
