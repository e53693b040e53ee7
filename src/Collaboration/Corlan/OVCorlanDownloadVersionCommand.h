#pragma once

#include "OVCorlanSendCommand.h"
#include "OVCorlanVersion.h"

#include <string>

// The "download file at version request" of one version of a project. A
// body that is neither empty nor "no" is the version's document, handed to
// OnDownloaded; otherwise the command completes with its failure text.
class OVCorlanDownloadVersionCommand : public OVCorlanSendCommand
{
public:
    OVCorlanDownloadVersionCommand(const std::string& sentText, const std::string& fileName,
                                   const OVCorlanVersion& version);

protected:
    OVCorlanData CreateRequest() override;
    void HandleResponse() override;
    virtual std::string GetFailureText() = 0;
    virtual void OnDownloaded(const std::string& body) = 0;

    std::string mFileName;
    OVCorlanVersion mVersion;
};
