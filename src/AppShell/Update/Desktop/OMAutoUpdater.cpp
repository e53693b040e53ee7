/*
 * Gives the base updater its desktop parts (download folder, server path, connection, main loop,
 * cancel button) and installs a downloaded archive. Installing is a chain of steps, unpacking,
 * marking two files executable and running the script, in which 0 means success. The first other
 * status skips the remaining steps and ends up in one message box. The cancel button reaches back
 * into the updater only while the updater lives and the button's own window is the current one.
 */
#include "OMAutoUpdater.h"

#include "OMProgressDialog.h"
#include "OMUpdateConnection.h"
#include "OMUpdateMainLoop.h"
#include "OVDialogFactory.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDirectorySpec.h"
#include "OVFeatureSwitch.h"
#include "OVFileSpec.h"
#include "OVNumberText.h"
#include "OVString.h"
#include "OVUpdateArchive.h"
#include "OVXMLStringKey.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QStringList>

#include <filesystem>
#include <fstream>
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
    // The child writes straight to this program's own output channels, so no pipe can fill up and
    // block it while nobody reads.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1))
        return 127;
    // Like the wait for the start, this has no time limit: the caller is held until the program
    // ends.
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Owner may write; everyone may read and run.
int MakeUpdaterExecutable(const std::string& path)
{
    std::error_code error;
    // With "replace" the mode becomes 0755 whatever bits the unpacked file had.
    std::filesystem::permissions(
        path,
        std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
            std::filesystem::perms::others_exec,
        std::filesystem::perm_options::replace, error);
    // The system's error number becomes the step's status, for example 2 for a missing file on
    // POSIX systems.
    return error ? (error.value() != 0 ? error.value() : 1) : 0;
}

// Lets names be appended directly: "/data" and "/data/" both give "/data/".
std::string WithTrailingSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return folder;
}

} // namespace

OMAutoUpdater::OMAutoUpdater() = default;

OMAutoUpdater::~OMAutoUpdater() = default;

void OMAutoUpdater::RemoveOldUpdate()
{
    const std::string folder = GetDownloadDirectory().GetPath();
    // An empty path would make the folder below relative, and the removal would then act in the
    // working directory.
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

int OMAutoUpdater::Unpack(const std::string& archivePath, const std::string& folder,
                          std::string& problem)
{
    // Extraction goes into a staging folder beside the target. A partly unpacked update so does
    // not stand under the final name, and the later rename stays within one folder.
    const std::filesystem::path staging =
        std::filesystem::path(folder) / (std::string(kUpdateFolderName) + ".unpacking");
    const std::filesystem::path target = std::filesystem::path(folder) / kUpdateFolderName;
    std::error_code error;
    // Clears what an interrupted run may have left. Its error does not matter, as file_size sets
    // the code anew.
    std::filesystem::remove_all(staging, error);
    std::ifstream in(archivePath, std::ios::binary);
    const std::uintmax_t size = std::filesystem::file_size(archivePath, error);
    if (!in || error) {
        problem = "the archive could not be read";
        return kUnpackRefusedStatus;
    }
    OVUpdateArchive reader(in, size);
    if (!reader.ReadDirectory(kUpdateFolderName) || !reader.Extract(staging.string())) {
        problem = reader.GetProblem();
        std::filesystem::remove_all(staging, error);
        return kUnpackRefusedStatus;
    }
    // A failed removal shows up in the rename, which overwrites the code and cannot replace a
    // folder that still has files in it.
    std::filesystem::remove_all(target, error);
    std::filesystem::rename(staging / kUpdateFolderName, target, error);
    // A separate code, so that this cleanup does not overwrite the rename's result before it is
    // tested.
    std::error_code ignored;
    std::filesystem::remove_all(staging, ignored);
    if (error) {
        problem = "the update's folder could not be made";
        return kUnpackRefusedStatus;
    }
    return 0;
}

void OMAutoUpdater::Install(const OVFileSpec& archive)
{
    const std::string archivePath = archive.GetPath();
    const std::string folder =
        WithTrailingSeparator(std::filesystem::path(archivePath).parent_path().string());
    const std::string updateFolder = folder + kUpdateFolderName;
    const std::string script = updateFolder + "/" + kInstallerScript;

    std::string problem;
    int status = Unpack(archivePath, folder, problem);
    if (status != 0) {
        // Nothing of a refused archive stays behind.
        std::error_code ignored;
        std::filesystem::remove(archivePath, ignored);
    }
    // From here on a failure leaves the archive and the unpacked folder in place; only a refused
    // archive is deleted above.
    if (status == 0)
        status = MakeUpdaterExecutable(script);
    if (status == 0)
        status = MakeUpdaterExecutable(updateFolder + "/" + kInstallerProgram);
    // Only the installer of the verified archive runs, given the archive and
    // its folder and nothing taken from the download.
    if (status == 0)
        status = RunUpdaterStep(script,
                                {UpdaterNativePath(archivePath), UpdaterNativePath(updateFolder)});
    if (status == 0)
        return;
    // The text's "%d" takes the status; the text is never used as a format.
    std::string message = OVString(OVXMLStringKey("kUpdateInstallError")).mString;
    // Status 127 turns "Error %d" into "Error 127". Only the first "%d" is replaced, and a text
    // without one is shown as it is.
    const std::size_t number = message.find("%d");
    if (number != std::string::npos)
        message.replace(number, 2, IntToString(status));
    // The second text is filled by Unpack alone; a failure in a later step is told by its status
    // only.
    OVDialogFactory::ShowMessageBox(message, problem, OVDialogFactory::kOKButtons, OVDialogType());
}

std::string OMAutoUpdater::GetUpdatePath()
{
    return HasFeatureSwitch(kUpdaterSwitch) ? kTestUpdatePath : kUpdatePath;
}

std::unique_ptr<OVUpdateConnection> OMAutoUpdater::CreateConnection()
{
    return std::make_unique<OMUpdateConnection>(mAuthority);
}

std::shared_ptr<OVUpdateMainLoop> OMAutoUpdater::CreateMainLoop()
{
    return std::make_shared<OMUpdateMainLoop>([this] { Abandon(); });
}

void OMAutoUpdater::OfferCancel(OVProgressDialog& progress)
{
    auto* window = dynamic_cast<OMProgressDialog*>(&progress);
    if (!window)
        return;
    window->AllowCancel();
    QProgressDialog* dialog = window->GetDialog();
    if (!dialog)
        return;
    // Closing a window also says "canceled": only the running download's
    // own window, while it runs, cancels anything.
    QObject::connect(dialog, &QProgressDialog::canceled, dialog,
                     [this, dialog, alive = std::weak_ptr<bool>(mAlive)] {
                         // Having the dialog as context ends the connection when the dialog goes
                         // first. The weak pointer covers the other order and must be tested
                         // before anything touches the updater.
                         if (!alive.lock())
                             return;
                         auto* current = dynamic_cast<OMProgressDialog*>(GetDownloadProgress());
                         if (current && current->GetDialog() == dialog)
                             CancelDownload();
                     });
}
