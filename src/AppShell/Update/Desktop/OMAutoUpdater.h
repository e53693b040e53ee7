#pragma once

#include "OVAutoUpdater.h"

#include <memory>
#include <string>

// The desktop's updater: the archive in the user's versioned data folder,
// fetched over TLS, checked and unpacked by the program itself into the
// folder "OrvaneUpdate", and installed by the "runUpdater.sh" inside it.
// The installer is spawned with a fixed list of arguments, never through a
// shell, so a path holding quotes, "$" or backquotes stays a path.
class OMAutoUpdater : public OVAutoUpdater
{
public:
    static constexpr const char* kUpdatePath = "updaters/MacOVUpdate.cfd";
    static constexpr const char* kTestUpdatePath = "files/UpdaterTest/MacOVUpdate.cfd";
    static constexpr const char* kInstallerScript = "runUpdater.sh";
    static constexpr const char* kInstallerProgram =
        "Orvane Updater.app/Contents/MacOS/Orvane Updater";
    // The status told when the archive cannot be unpacked safely.
    static constexpr int kUnpackRefusedStatus = 3;

    OMAutoUpdater();
    ~OMAutoUpdater() override;

    void RemoveOldUpdate() override;
    OVDirectorySpec GetDownloadDirectory() override;
    void Install(const OVFileSpec& archive) override;
    std::string GetUpdatePath() override;

    // Test seam: the certificates (PEM) of the authority to trust instead of
    // the system's.
    void SetAuthorityForTests(const std::string& authority) { mAuthority = authority; }

protected:
    std::unique_ptr<OVUpdateConnection> CreateConnection() override;
    // Qt's main loop; when it ends, the updater's work ends with it.
    std::shared_ptr<OVUpdateMainLoop> CreateMainLoop() override;
    // The window's Cancel button calls CancelDownload as it is clicked.
    void OfferCancel(OVProgressDialog& progress) override;

private:
    // Unpacks the archive into the update folder beside it; 0, or the
    // status with the problem told.
    int Unpack(const std::string& archivePath, const std::string& folder, std::string& problem);

    std::string mAuthority;
    // A progress window that lingers after the updater went calls nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
