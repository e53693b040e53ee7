#pragma once

#include "OVCorlanSendCommand.h"

#include <string>

struct OVCorlanVersionList;

// The "update version list request" for one project by its file id. The
// answer replaces the list it was given (the manager's, which outlives
// every request) and completes "Version list updated"; any other answer
// leaves the list as it was.
class OVCorlanUpdateVersionListCommand : public OVCorlanSendCommand
{
public:
    OVCorlanUpdateVersionListCommand(const std::string& fileID, OVCorlanVersionList* versionList);

protected:
    OVCorlanData CreateRequest() override;
    void HandleResponse() override;

private:
    std::string mFileID;
    OVCorlanVersionList* mVersionList;
};

// Sends the request; the list is filled when it completes.
void RequestVersionList(const std::string& fileID, OVCorlanVersionList* versionList);
