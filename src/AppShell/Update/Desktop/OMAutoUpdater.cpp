#include "OMAutoUpdater.h"

#include "OMUpdateConnection.h"
#include "OVDialogFactory.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDirectorySpec.h"
#include "OVFeatureSwitch.h"
#include "OVFileSpec.h"
#include "OVNumberText.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

QString UpdaterNativePath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The step's exit status; 127 when it could not start (as a shell says of a
// missing command), -1 when it crashed.
int RunUpdaterStep(const std::string& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(UpdaterNativePath(program));
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1))
        return 127;
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Owner may write; everyone may read and run.
int MakeUpdaterExecutable(const std::string& path)
{
    std::error_code error;
    std::filesystem::permissions(
        path,
        std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
            std::filesystem::perms::others_exec,
        std::filesystem::perm_options::replace, error);
    return error ? (error.value() != 0 ? error.value() : 1) : 0;
}

std::string WithTrailingSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return folder;
}

} // namespace

OMAutoUpdater::OMAutoUpdater() : mTimeLimit(OMUpdateConnection::kDefaultTimeLimit)
{
    const char* host = std::getenv(kHostEnvironmentVariable);
    if (host && *host)
        SetHosts(host, host);
}

OMAutoUpdater::~OMAutoUpdater() = default;

void OMAutoUpdater::RemoveOldUpdate()
{
    const std::string folder = GetDownloadDirectory().GetPath();
    if (folder.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder) / kUpdateFolderName, ignored);
}

OVDirectorySpec OMAutoUpdater::GetDownloadDirectory()
{
    OVDirectoryFactory* factory = OVDirectoryFactory::Instance();
    if (!factory)
        return OVDirectorySpec();
    return factory->GetUserVersionDirectory().GetDirectory();
}

void OMAutoUpdater::Install(const OVFileSpec& archive)
{
    const std::string archivePath = archive.GetPath();
    const std::string folder =
        WithTrailingSeparator(std::filesystem::path(archivePath).parent_path().string());
    const std::string updateFolder = folder + kUpdateFolderName;
    const std::string script = updateFolder + "/" + kInstallerScript;

    int status = RunUpdaterStep(
        WithTrailingSeparator(GetToolFolder()) + kUnpackToolName,
        {QStringLiteral("-d"), UpdaterNativePath(archivePath), UpdaterNativePath(folder)});
    if (status == 0)
        status = MakeUpdaterExecutable(script);
    if (status == 0)
        status = MakeUpdaterExecutable(updateFolder + "/" + kInstallerProgram);
    if (status == 0)
        status = RunUpdaterStep(script,
                                {UpdaterNativePath(archivePath), UpdaterNativePath(updateFolder)});
    if (status == 0)
        return;
    // The text's "%d" takes the status; the text is never used as a format.
    std::string message = OVString(OVXMLStringKey("kUpdateInstallError")).mString;
    const std::size_t number = message.find("%d");
    if (number != std::string::npos)
        message.replace(number, 2, IntToString(status));
    OVDialogFactory::ShowMessageBox(message, std::string(), OVDialogFactory::kOKButtons,
                                    OVDialogType());
}

std::string OMAutoUpdater::GetUpdatePath()
{
    return HasFeatureSwitch(kUpdaterSwitch) ? kTestUpdatePath : kUpdatePath;
}

std::unique_ptr<OVUpdateConnection> OMAutoUpdater::CreateConnection()
{
    return std::make_unique<OMUpdateConnection>(mTimeLimit);
}

std::string OMAutoUpdater::GetToolFolder() const
{
    if (!mToolFolder.empty())
        return mToolFolder;
    OVDirectoryFactory* factory = OVDirectoryFactory::Instance();
    return factory ? factory->GetExecutableDirectorySpec().GetPath() : std::string();
}
