#pragma once

#include "OVCorlanDownloadVersionCommand.h"

// Views a version: downloads it and opens it as a new untitled window
// titled "<project> v.#<number>[ <draft>] (Read Only)". A body that does not
// read as one of the program's documents opens nothing: the user is told
// and the command completes "Error opening version".
class OVCorlanOpenVersionCommand : public OVCorlanDownloadVersionCommand
{
public:
    OVCorlanOpenVersionCommand(const std::string& fileName, const OVCorlanVersion& version);

    static void Start(const std::string& fileName, const OVCorlanVersion& version);
    // The opened version's window title.
    static std::string VersionTitle(const std::string& fileName, const OVCorlanVersion& version);

protected:
    std::string GetFailureText() override;
    void OnDownloaded(const std::string& body) override;
    // False when nothing opened.
    virtual bool OpenVersion(const std::string& body);
};
