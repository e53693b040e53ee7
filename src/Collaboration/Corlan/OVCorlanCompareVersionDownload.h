#pragma once

#include "OVCorlanDownloadVersionCommand.h"

#include <functional>
#include <string>

// One of the two downloads of a version comparison. A body that reads as
// one of the program's documents goes to the text function and completes
// "Project downloaded"; any other outcome ("no", an empty or unreadable
// body, no connection, another answer) goes to the failure function once,
// told whether the body was unreadable.
class OVCorlanCompareVersionDownload : public OVCorlanDownloadVersionCommand
{
public:
    using TextFunction = std::function<void(const std::string& text)>;
    using FailureFunction = std::function<void(bool unreadable)>;

    OVCorlanCompareVersionDownload(const std::string& fileName, const OVCorlanVersion& version,
                                   TextFunction received, FailureFunction failed);

protected:
    std::string GetFailureText() override;
    void OnDownloaded(const std::string& body) override;
    void DidComplete() override;

private:
    TextFunction mReceived;
    FailureFunction mFailed;
    bool mDelivered = false;
    bool mUnreadable = false;
};
