#pragma once

#include "OVCorlanSendCommand.h"

#include <string>

// The request that marks a project as deleted on the server. A "yes"
// removes the local copy (when there is one) and takes the server's new
// project list; any other answer keeps both.
class OVCorlanDeleteCommand : public OVCorlanSendCommand
{
public:
    explicit OVCorlanDeleteCommand(const std::string& fileName);

protected:
    OVCorlanData CreateRequest() override;
    void HandleResponse() override;

private:
    void DeleteLocalCopy();

    std::string mFileName;
};
