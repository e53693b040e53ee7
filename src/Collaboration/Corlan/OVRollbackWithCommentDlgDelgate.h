#pragma once

#include "OVCorlanVersion.h"
#include "OVSaveWithCommentDlgDelegate.h"

#include <string>

// The comment sheet of making a version the current draft: "OK" sends the
// set-as-current request with what was typed.
class OVRollbackWithCommentDlgDelgate : public OVSaveWithCommentDlgDelegate
{
public:
    OVRollbackWithCommentDlgDelgate(const std::string& fileName, const OVCorlanVersion& version);

    void OnSave(const std::string& comment, const std::string& draftName) override;
    std::string GetTitle() const override;
    std::string GetDefaultButtonTitle() const override;

private:
    std::string mFileName;
    OVCorlanVersion mVersion;
};
