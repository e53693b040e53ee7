#pragma once

#include "OVAutoUpdater.h"

#include <chrono>
#include <string>

// The desktop's updater: the archive in the user's versioned data folder,
// fetched over a TCP stream, unpacked by the "OVZip" tool shipped beside the
// program and installed by the "runUpdater.sh" inside it. Every step is
// spawned with its arguments as they are, never through a shell, so a path
// holding quotes, "$" or backquotes stays a path.
class OMAutoUpdater : public OVAutoUpdater
{
public:
    static constexpr const char* kUnpackToolName = "OVZip";
    static constexpr const char* kUpdatePath = "updaters/MacOVUpdate.cfd";
    static constexpr const char* kTestUpdatePath = "files/UpdaterTest/MacOVUpdate.cfd";
    static constexpr const char* kInstallerScript = "runUpdater.sh";
    static constexpr const char* kInstallerProgram =
        "Orvane Updater.app/Contents/MacOS/Orvane Updater";
    // Names the update service's host (and port) instead of the maker's, for
    // both hosts: a test server, or an unreachable one where nothing may be
    // asked.
    static constexpr const char* kHostEnvironmentVariable = "ORVANE_UPDATE_HOST";

    OMAutoUpdater();
    ~OMAutoUpdater() override;

    void RemoveOldUpdate() override;
    OVDirectorySpec GetDownloadDirectory() override;
    void Install(const OVFileSpec& archive) override;
    std::string GetUpdatePath() override;

    // The folder the unpacking tool is taken from; empty (the default) is
    // the executable's own folder.
    void SetToolFolder(const std::string& folder) { mToolFolder = folder; }
    // How long any wait for the server may last.
    void SetTimeLimit(std::chrono::milliseconds limit) { mTimeLimit = limit; }

protected:
    std::unique_ptr<OVUpdateConnection> CreateConnection() override;

private:
    std::string GetToolFolder() const;

    std::string mToolFolder;
    std::chrono::milliseconds mTimeLimit;
};
