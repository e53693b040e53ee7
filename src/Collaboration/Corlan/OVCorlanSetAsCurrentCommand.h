#pragma once

#include "OVCorlanSendCommand.h"
#include "OVCorlanVersion.h"

#include <string>

// Makes an older version the project's current draft ("set version as
// current request"). Accepted, it asks for the version list again, takes
// the new project list and downloads the project's current version into
// its local copy.
class OVCorlanSetAsCurrentCommand : public OVCorlanSendCommand
{
public:
    OVCorlanSetAsCurrentCommand(const std::string& fileName, const OVCorlanVersion& version,
                                const std::string& draftName, const std::string& comment);

    static void Start(const std::string& fileName, const OVCorlanVersion& version,
                      const std::string& draftName, const std::string& comment);

protected:
    OVCorlanData CreateRequest() override;
    void HandleResponse() override;
    virtual void RefreshLocalCopy();

private:
    OVCorlanVersion mVersion;
    std::string mFileName;
    std::string mDraftName;
    std::string mComment;
};
