#pragma once

#include <string>

// What the comment sheet is for: its title, its default button and what
// that button does with the comment and the draft name as typed.
class OVSaveWithCommentDlgDelegate
{
public:
    OVSaveWithCommentDlgDelegate() = default;
    virtual ~OVSaveWithCommentDlgDelegate();

    OVSaveWithCommentDlgDelegate(const OVSaveWithCommentDlgDelegate&) = delete;
    OVSaveWithCommentDlgDelegate& operator=(const OVSaveWithCommentDlgDelegate&) = delete;

    virtual void OnSave(const std::string& comment, const std::string& draftName) = 0;
    virtual std::string GetTitle() = 0;
    virtual std::string GetDefaultButtonTitle() = 0;
};
