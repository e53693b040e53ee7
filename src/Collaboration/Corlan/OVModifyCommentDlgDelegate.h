#pragma once

#include "OVCorlanVersion.h"
#include "OVSaveWithCommentDlgDelegate.h"

#include <string>

// The comment sheet of editing a version's draft name and comment: "Save"
// sends them as typed.
class OVModifyCommentDlgDelegate : public OVSaveWithCommentDlgDelegate
{
public:
    OVModifyCommentDlgDelegate(const std::string& fileName, const OVCorlanVersion& version);

    void OnSave(const std::string& comment, const std::string& draftName) override;
    std::string GetTitle() const override;
    std::string GetDefaultButtonTitle() const override;

private:
    std::string mFileName;
    OVCorlanVersion mVersion;
};
