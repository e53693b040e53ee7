#pragma once

#include <string>

class OVSaveWithCommentDlgDelegate;

// The sheet that asks for a comment and a draft name before a request goes
// out. It checks nothing: empty fields and line breaks pass as typed. Run
// shows it and returns; the default button hands both texts to the
// delegate, Cancel sends nothing. The sheet frees itself when it closes.
class OVSaveWithCommentDlg
{
public:
    OVSaveWithCommentDlg() = default;
    virtual ~OVSaveWithCommentDlg();

    OVSaveWithCommentDlg(const OVSaveWithCommentDlg&) = delete;
    OVSaveWithCommentDlg& operator=(const OVSaveWithCommentDlg&) = delete;

    // The default button: the delegate's OnSave with the comment, then the
    // draft name.
    virtual void OnOK();
    virtual void Run() = 0;
    virtual std::string GetComment() = 0;
    virtual void SetComment(const std::string& comment) = 0;
    virtual std::string GetDraftName() = 0;
    virtual void SetDraftName(const std::string& draftName) = 0;
    virtual OVSaveWithCommentDlgDelegate* GetDelegate() = 0;
    virtual std::string GetTitle() = 0;
};
