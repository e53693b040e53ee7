#pragma once

#include <string>

// What the comment sheet does: its title, its default button's title and
// the action run with the comment and the draft name typed (passed on as
// they are, empty or with line breaks).
class OVSaveWithCommentDlgDelegate
{
public:
    OVSaveWithCommentDlgDelegate() = default;
    virtual ~OVSaveWithCommentDlgDelegate();

    OVSaveWithCommentDlgDelegate(const OVSaveWithCommentDlgDelegate&) = delete;
    OVSaveWithCommentDlgDelegate& operator=(const OVSaveWithCommentDlgDelegate&) = delete;

    virtual void OnSave(const std::string& comment, const std::string& draftName) = 0;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetDefaultButtonTitle() const = 0;
};
