/*
 * Ties a project record to its local copy and decides whether to open that copy or fetch the
 * server's. Open and CheckForUpdate compare the record's version with the one kept for the local
 * file, and the user chooses when a newer server version meets local changes. A download replaces
 * the local file first and then opens it through the application. Local changes that are kept go
 * to the server as a save.
 */
#include "OVCorlanProject.h"

#include "OVApp.h"
#include "OVCorlanDownloadFileCommand.h"
#include "OVCorlanMgr.h"
#include "OVCorlanSaveCommand.h"
#include "OVCorlanSendSaveCommand.h"
#include "OVCorlanText.h"
#include "OVDateText.h"
#include "OVDialogFactory.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDocument.h"
#include "OVDocumentInfo.h"
#include "OVOrvaneApp.h"
#include "OVQuireDocument.h"
#include "StFileReplacement.h"

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>
#include <vector>

namespace {

// Runs of separators count as one, so fields are numbered by what is present: "a\t\tb" gives "a"
// and "b", with "b" at index 1.
std::vector<std::string> SplitSkippingEmpty(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start)
            fields.push_back(text.substr(start, stop - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return fields;
}

// Accepts a whole decimal number in the 32-bit range and otherwise leaves the output untouched, so
// the caller's earlier value stands.
bool ReadSignedNumber(const std::string& text, std::int32_t& number)
{
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // The end check refuses "7x", and the first-character check refuses " 7", whose leading space
    // strtoll would skip.
    if (errno != 0 || end != begin + text.size() ||
        !(text[0] == '-' || text[0] == '+' || (text[0] >= '0' && text[0] <= '9')))
        return false;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return false;
    number = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

// Universal time, so that it shows in local time as the server's dates do.
std::string OVCorlanProject::ServerDateOfFile(const std::string& path)
{
    std::error_code error;
    const auto changed = std::filesystem::last_write_time(path, error);
    if (error)
        return std::string();
    // The file clock's epoch may differ from the system clock's, so the time is converted before
    // to_time_t.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(changed));
    const std::time_t time = std::chrono::system_clock::to_time_t(system);
    std::tm universal{};
    if (!gmtime_r(&time, &universal))
        return std::string();
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &universal);
    return text;
}

OVCorlanProject::OVCorlanProject(const std::string& record, char separator)
{
    // The fields are file id, file name, version, save date and draft name, in that order; a short
    // record leaves the remaining members at their defaults.
    const std::vector<std::string> fields = SplitSkippingEmpty(record, separator);
    if (fields.size() > 0)
        mFileID = fields[0];
    if (fields.size() > 1)
        mFileSpec = LocalFile(fields[1]);
    if (fields.size() > 2)
        ReadSignedNumber(fields[2], mVersion);
    if (fields.size() > 3)
        SetSaveDate(fields[3]);
    if (fields.size() > 4)
        mDraftName = fields[4];
}

OVCorlanProject::OVCorlanProject(const std::string& localFileName)
    : mFileSpec(LocalFile(localFileName))
{
    // The file's change time stands in for a server date; the file id and version stay at their
    // defaults.
    if (mFileSpec.Exists())
        SetSaveDate(ServerDateOfFile(mFileSpec.GetPath()));
}

void OVCorlanProject::SetSaveDate(const std::string& serverDate)
{
    mSaveDate = FormatServerDate(serverDate);
}

// Returns an empty spec when there is no directory factory, no Corlan folder or the name is not
// plain, so callers test for an empty path before using the file.
OVFileSpec OVCorlanProject::LocalFile(const std::string& name)
{
    OVDirectoryFactory* factory = OVDirectoryFactory::Instance();
    if (!factory || !IsPlainFileName(name))
        return OVFileSpec();
    const OVDirectory folder = factory->GetCorlanDirectory();
    if (folder.GetPath().empty())
        return OVFileSpec();
    return OVFileSpec(folder.GetDirectory(), name);
}

std::string OVCorlanProject::RecordFileName(const std::string& record, char separator)
{
    const std::vector<std::string> fields = SplitSkippingEmpty(record, separator);
    return fields.size() > 1 ? fields[1] : std::string();
}

bool OVCorlanProject::IsPlainFileName(const std::string& name)
{
    // The length 2 keeps the NUL in the set, as a plain literal would end before it. "a/b" and
    // ".." are refused, while "Pilot.ovx" passes.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

std::string OVCorlanProject::FormatServerDate(const std::string& serverDate)
{
    return FormatDisplayDateTimeText(serverDate, true);
}

namespace {

// The application opens the file (or shows it when open); null when nothing
// opened.
OVDocument* OpenWithApplication(const OVFileSpec& file)
{
    auto* app = dynamic_cast<OVOrvaneApp*>(OVApp::GetApp());
    return app ? app->OpenFile(file) : nullptr;
}

void TitleWithDraft(OVDocument* document, const std::string& draftName)
{
    if (document && !draftName.empty())
        OVCorlanMgr::RetitleDocument(*document, draftName);
}

// Replaces the copy's bytes in one step: a crash or a full disk leaves the
// copy it had.
bool ReplaceLocalCopy(const OVFileSpec& file, const std::string& body)
{
    if (file.GetPath().empty())
        return false;
    try {
        StFileReplacement replacement(file.GetPath());
        replacement.Write(body);
        // Commit comes last, so a Write that throws goes to the catch before the copy is replaced.
        replacement.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void OVCorlanProject::Open() const
{
    // The server's version matters only when signed in and holding one; otherwise the local file
    // is opened as it is.
    if (OVCorlanMgr::Get().IsSignedIn() && mVersion != kCorlanNoVersion) {
        if (mFileSpec.Exists())
            OpenNewest();
        else
            Download();
        return;
    }
    if (mFileSpec.GetPath().empty())
        return;
    TitleWithDraft(OpenWithApplication(mFileSpec), mDraftName);
}

void OVCorlanProject::OpenNewest() const
{
    const OVDocumentInfo info(GetFileName());
    // With server version 5, a local 5 opens at once, an unmodified local 4 is downloaded over,
    // and a modified local 4 asks first.
    if (info.GetVersion() >= static_cast<unsigned int>(mVersion))
        OpenLocalCopy(info);
    else if (info.IsModified() && !ConfirmKeepServer())
        OpenLocalCopy(info);
    else
        Download();
}

// The info was read before the file is opened, and its modified mark decides whether the local
// changes are sent to the server.
void OVCorlanProject::OpenLocalCopy(const OVDocumentInfo& info) const
{
    OVDocument* document = OpenWithApplication(mFileSpec);
    if (!document)
        return;
    TitleWithDraft(document, mDraftName);
    if (info.IsModified())
        if (auto* quire = dynamic_cast<OVQuireDocument*>(document))
            SendSave(*quire, std::string(), std::string());
}

void OVCorlanProject::Download() const
{
    // Copied for the callbacks, which may run after this project is gone; OpenProject, for one,
    // calls Open on a temporary.
    const OVFileSpec file = mFileSpec;
    const std::string draftName = mDraftName;
    DownloadFile(
        mFileID, GetFileName(),
        [file, draftName](const std::string& body, const std::string& /*fileName*/) {
            if (!ReplaceLocalCopy(file, body))
                return false;
            // The answer tells whether the copy holds the body, so it stays true even when no
            // document opens.
            if (OVDocument* document = OpenWithApplication(file))
                OVCorlanMgr::RetitleDocument(*document, draftName);
            return true;
        },
        [file] {
            // With a copy on disk the user gets that copy and a notice; without one, only the
            // message.
            if (file.Exists()) {
                OpenWithApplication(file);
                OVCorlanMgr::ShowConnectionLost();
                return;
            }
            OVDialogFactory::ShowMessageBox(CorlanText("kCorlanConnectionLost"),
                                            CorlanText("kCorlanProjectNotOpened"),
                                            OVDialogFactory::kOKButtons, kStopDialogType, nullptr);
        });
}

void OVCorlanProject::CheckForUpdate(OVDocument& document) const
{
    const OVDocumentInfo info(GetFileName());
    // An equal or older server version needs nothing: server 4 against local 5 returns here.
    if (mVersion == kCorlanNoVersion || static_cast<unsigned int>(mVersion) <= info.GetVersion())
        return;
    if (!info.IsModified() && !document.IsDirty()) {
        OVDialogFactory::ShowMessageBox(CorlanText("kCorlanUpdateAvailable"), std::string(),
                                        OVDialogFactory::kOKButtons, kCautionDialogType);
        // Closed before the download, so the application reads the replaced file instead of
        // showing the window it already has.
        document.ClosePlatformDocument();
        Download();
        return;
    }
    if (!ConfirmKeepServer()) {
        // Keeping the local side saves this document and leaves its window open; nothing is
        // downloaded.
        if (auto* quire = dynamic_cast<OVQuireDocument*>(&document))
            OVCorlanSaveCommand(quire, std::string(), std::string()).Execute();
        return;
    }
    // The server's copy replaces the window's changes.
    document.SetDirty(false);
    document.ClosePlatformDocument();
    Download();
}

bool OVCorlanProject::ConfirmKeepServer()
{
    // The last label, for the server's copy, belongs to the cancel answer, so true means the local
    // changes are given up.
    return OVDialogFactory::ShowMessageBox(
               CorlanText("kCorlanProjectsDiffer"), std::string(),
               OVDialogFactory::kKeepOrDiscardButtons, kCautionDialogType, nullptr,
               CorlanText("kCorlanKeepLocal"),
               CorlanText("kCorlanKeepServer")) == OVDialogFactory::kCancelAnswer;
}

void OVCorlanProject::CheckOpenProjectsForUpdates()
{
    // A copy: the checks close documents.
    const std::vector<OVDocument*> documents = OVDocument::GetOpenDocuments();
    for (OVDocument* document : documents) {
        // An earlier check may have closed it.
        const std::vector<OVDocument*>& open = OVDocument::GetOpenDocuments();
        // The pointer is only compared until it is found among the open documents, since it may
        // refer to one already destroyed.
        if (std::find(open.begin(), open.end(), document) == open.end())
            continue;
        if (!document->IsCorlanDocument())
            continue;
        OVCorlanMgr::Get().FindProject(document->GetFileName()).CheckForUpdate(*document);
    }
}
