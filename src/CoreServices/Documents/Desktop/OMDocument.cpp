#include "OMDocument.h"

#include "FileCalls.h"
#include "LPrintSpec.h"
#include "OMDocumentHost.h"
#include "OMDocumentPaper.h"
#include "OMDocumentProxy.h"
#include "OMDocumentTypes.h"
#include "OMFile.h"
#include "OMPrintSpec.h"
#include "OMWindow.h"
#include "OVAssert.h"
#include "OVDocument.h"
#include "OVFile.h"
#include "OVFileImp.h"
#include "OVFileSpec.h"
#include "OVPathNormalization.h"
#include "OVPrintSpec.h"
#include "OVTickClock.h"
#include "StFileReplacement.h"

#include <QApplication>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

bool sNewDocumentsReplaceable = false;

// The target's name with the number before its last ".", or at the end when
// it has none.
std::string NumberedName(const std::string& name, std::uint32_t number)
{
    const std::string digits = std::to_string(number);
    const std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos)
        return name + digits;
    return name.substr(0, dot) + digits + name.substr(dot);
}

constexpr char kTemporarySuffix[] = ".saving";

// The temporary's name: hidden, the target's name numbered, the process
// that saves and a suffix of its own, so that a later save tells what a
// killed one left from anything else in the folder.
std::string TemporaryName(const std::string& name, std::uint32_t number)
{
    return "." + NumberedName(name, number) + "." + std::to_string(::getpid()) + kTemporarySuffix;
}

bool IsDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process that made the entry as a temporary of the target named name;
// 0 when the entry is no such temporary.
pid_t TemporaryOwner(const std::string& entry, const std::string& name)
{
    const std::string::size_type dot = name.rfind('.');
    const std::string head = "." + (dot == std::string::npos ? name : name.substr(0, dot));
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    const std::string tail = kTemporarySuffix;
    if (entry.size() <= head.size() + tail.size() || entry.compare(0, head.size(), head) != 0 ||
        entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0)
        return 0;
    const std::string middle = entry.substr(head.size(), entry.size() - head.size() - tail.size());
    const std::string::size_type processDot = middle.rfind('.');
    if (processDot == std::string::npos || processDot < extension.size())
        return 0;
    const std::string process = middle.substr(processDot + 1);
    const std::string numbered = middle.substr(0, processDot);
    if (numbered.compare(numbered.size() - extension.size(), extension.size(), extension) != 0 ||
        !IsDigits(numbered.substr(0, numbered.size() - extension.size())) || !IsDigits(process) ||
        process.size() > 9)
        return 0;
    return static_cast<pid_t>(std::stol(process));
}

// Removes the temporaries of the target that saves of processes no longer
// running left, killed half-way. A live process's, another save going on
// at this moment, stays.
void RemoveKilledTemporaries(const std::string& folder, const std::string& name)
{
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
        // The writer of the temporary may have left its own new file beside
        // it, named after the temporary.
        const std::string entryName = entry.path().filename().string();
        pid_t owner = TemporaryOwner(entryName, name);
        if (owner == 0)
            owner = TemporaryOwner(StFileReplacement::GetReplacedName(entryName), name);
        std::error_code ignored;
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH &&
            entry.is_regular_file(ignored))
            std::filesystem::remove(entry.path(), ignored);
    }
}

// Removes the temporary file unless the save got as far as renaming it.
class StTemporaryFile
{
public:
    explicit StTemporaryFile(std::string path) : mPath(std::move(path)) {}
    ~StTemporaryFile()
    {
        if (!mPath.empty())
            ::unlink(mPath.c_str());
    }
    StTemporaryFile(const StTemporaryFile&) = delete;
    StTemporaryFile& operator=(const StTemporaryFile&) = delete;

    void Keep() { mPath.clear(); }

private:
    std::string mPath;
};

// Pushes the written file to the disk and checks that it holds something: a
// document never writes nothing, so an empty file means the write was lost.
// Answers 0 or the error number.
int SyncAndVerify(const std::string& path)
{
    const int descriptor = FileCallOpen(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    int error = 0;
    struct stat info;
    if (FileCallSync(descriptor) != 0)
        error = errno;
    else if (::fstat(descriptor, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode) || info.st_size == 0)
        error = EIO;
    if (FileCallClose(descriptor) != 0 && error == 0)
        error = errno;
    return error;
}

// Makes a rename in the folder durable. Failing here loses nothing that is
// not already in place, so the answer is not checked.
void SyncFolder(const std::string& folder)
{
    FileCallSyncFolder(folder.c_str());
}

} // namespace

OMDocument::OMDocument()
    : mHost(nullptr), mWindow(nullptr), mPrintInfo(std::make_unique<LPrintSpec>()),
      mReplaceable(true)
{
    mPrintInfo->SetPaper(CreateDocumentPaper());
    mProxy = NewDocumentProxy(*this);
}

OMDocument::OMDocument(OMDocumentHost* host)
    : mHost(host), mWindow(nullptr), mPrintInfo(std::make_unique<LPrintSpec>()),
      mReplaceable(sNewDocumentsReplaceable)
{
    mPrintInfo->SetPaper(CreateDocumentPaper());
    mProxy = NewDocumentProxy(*this);
    // An untitled document that was never touched gives way to the document
    // being opened.
    OMDocument* front = GetFrontDocument();
    if (front != nullptr && front != this && front->IsReplaceable() && !front->IsDirty() &&
        !front->HasFile() && front->IsDocumentCloseAllowed())
        front->Close();
}

OMDocument::~OMDocument()
{
    // The document goes first, while its window and this object are still
    // whole: its own teardown may still ask for them.
    OVDocument* document = GetDocument();
    SetDocument(nullptr);
    delete document;
    delete mWindow;
    mWindow = nullptr;
    OMDocumentProxy* proxy = mProxy;
    mProxy = nullptr;
    DocumentProxyClosed(proxy);
}

void OMDocument::Invalidate()
{
    if (mWindow != nullptr)
        mWindow->SetViewsNeedDisplay();
}

void OMDocument::SetDirty(bool dirty)
{
    if (mHost != nullptr)
        mHost->UpdateChangeCount(dirty);
}

bool OMDocument::IsDirty() const
{
    return mHost != nullptr && mHost->IsDocumentEdited();
}

std::string OMDocument::GetTitle() const
{
    return mWindow != nullptr ? mWindow->GetTitle() : std::string();
}

void OMDocument::SetTitle(const std::string& title)
{
    if (mWindow != nullptr)
        mWindow->SetTitle(title);
}

void OMDocument::Save()
{
    if (mHost != nullptr)
        mHost->SaveDocument();
}

OVWindow* OMDocument::GetWindow() const
{
    return mWindow;
}

OVWindowState OMDocument::GetWindowState() const
{
    return mWindow != nullptr ? mWindow->GetState() : OVWindowState();
}

void OMDocument::SetWindowState(const OVWindowState& state)
{
    if (mWindow != nullptr)
        mWindow->ApplyState(state);
}

void OMDocument::SaveAs(const OVFile& file)
{
    if (mHost != nullptr)
        mHost->SaveToPath(NormalizePath(file.GetPath()), kNativeDocumentType);
}

bool OMDocument::HasFile() const
{
    return mHost != nullptr && !mHost->GetFilePath().empty();
}

OVPrintSpec OMDocument::GetPrintSpec()
{
    if (!mPrintSpec)
        mPrintSpec = std::make_unique<OVPrintSpec>(new OMPrintSpec(mPrintInfo.get()));
    return *mPrintSpec;
}

OVFileSpec OMDocument::GetFileSpec() const
{
    if (mHost == nullptr)
        return OVFileSpec();
    const std::string path = mHost->GetFilePath();
    return path.empty() ? OVFileSpec() : OVFileSpec(path);
}

void OMDocument::Close()
{
    if (mHost != nullptr)
        mHost->CloseDocument();
}

void OMDocument::SaveAsWithPanel()
{
    if (mHost != nullptr)
        mHost->SaveDocumentAs();
}

OMWindow* OMDocument::GetMacWindow() const
{
    return mWindow;
}

void OMDocument::ShowWindow()
{
    if (mWindow != nullptr)
        mWindow->Show();
}

void OMDocument::PrintDocument() {}

void OMDocument::SaveDocumentAsPDF() {}

int OMDocument::SaveSafely(const OVFileSpec& target)
{
    OV_ASSERT(GetDocument());
    const std::string folder = target.GetDirectory().GetPath();
    struct stat folderInfo;
    if (folder.empty() || ::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode))
        return kDirectoryNotFoundResult;
    // A rename replaces a file whatever its permissions: a folder, and a
    // file the user may not write, are refused here instead.
    const std::string targetPath = target.GetPath();
    struct stat targetInfo;
    if (::stat(targetPath.c_str(), &targetInfo) == 0) {
        if (S_ISDIR(targetInfo.st_mode))
            return EISDIR;
        if ((targetInfo.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
            ::faccessat(AT_FDCWD, targetPath.c_str(), W_OK, AT_EACCESS) != 0)
            return EACCES;
    }

    RemoveKilledTemporaries(folder, target.GetName());
    int error = 0;
    const std::string temporaryPath = CreateTemporaryFile(folder, target.GetName(), error);
    if (temporaryPath.empty())
        return error;
    StTemporaryFile temporary(temporaryPath);

    OVFile file{OVFileSpec(temporaryPath)};
    SaveToFile(file);
    if (OVFileImp* imp = file.GetImp()) {
        error = imp->CloseFork();
        if (error != 0)
            return error;
    }
    // The replacement keeps the permissions of the file it replaces.
    if (::stat(targetPath.c_str(), &targetInfo) == 0 &&
        ::chmod(temporaryPath.c_str(), targetInfo.st_mode & 07777) != 0)
        return errno;
    error = SyncAndVerify(temporaryPath);
    if (error != 0)
        return error;
    if (FileCallRename(temporaryPath.c_str(), targetPath.c_str()) != 0)
        return errno;
    temporary.Keep();
    SyncFolder(folder);
    return 0;
}

std::string OMDocument::CreateTemporaryFile(const std::string& folder, const std::string& name,
                                            int& error)
{
    const std::uint32_t seed = GetTemporaryNameSeed();
    for (int i = 0; i < kTemporaryNameAttempts; ++i) {
        const std::uint32_t number = seed + 2 + static_cast<std::uint32_t>(i);
        const std::string path = folder + TemporaryName(name, number);
        // Exclusive creation: a name another writer takes meanwhile is
        // skipped, never shared.
        const int descriptor =
            FileCallOpen(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            if (FileCallClose(descriptor) != 0) {
                error = errno;
                ::unlink(path.c_str());
                return std::string();
            }
            return path;
        }
        if (errno != EEXIST) {
            error = errno;
            return std::string();
        }
    }
    throw std::domain_error("Unique File Overrun");
}

void OMDocument::BeginAutosave(const std::string& /*backupName*/)
{
    mAutosaving = true;
}

void OMDocument::EndAutosave()
{
    mAutosaving = false;
}

bool OMDocument::TellsSaveFailure()
{
    if (!mAutosaving)
        return true;
    const bool tell = !mAutosaveFailureTold;
    mAutosaveFailureTold = true;
    return tell;
}

void OMDocument::WriteBackup(const std::string& /*fileName*/) {}

void OMDocument::SaveDatedCopy() {}

bool OMDocument::IsTemplateFile(const OVFile& /*file*/)
{
    return false;
}

void OMDocument::AfterNativeWrite() {}

void OMDocument::FileOpened(const std::string& /*path*/) {}

void OMDocument::FileSaved(const std::string& /*fileName*/) {}

void OMDocument::SaveFailed(const std::string& /*fileName*/) {}

std::string OMDocument::GetDisplayName() const
{
    return mHost != nullptr ? mHost->GetDisplayName() : std::string();
}

void OMDocument::SetFile(const std::string& path)
{
    mFile = std::make_shared<OMFile>(path);
}

OMDocument* OMDocument::GetFrontDocument()
{
    const QWidget* active = QApplication::activeWindow();
    if (active == nullptr)
        return nullptr;
    for (OVDocument* document : OVDocument::GetOpenDocuments()) {
        auto* platform = dynamic_cast<OMDocument*>(document->GetPlatformDocument());
        if (platform != nullptr && platform->mWindow != nullptr &&
            platform->mWindow->GetNSWindow() == active)
            return platform;
    }
    return nullptr;
}

bool OMDocument::AreNewDocumentsReplaceable()
{
    return sNewDocumentsReplaceable;
}

void OMDocument::SetNewDocumentsReplaceable(bool replaceable)
{
    sNewDocumentsReplaceable = replaceable;
}

std::uint32_t OMDocument::GetTemporaryNameSeed()
{
    // Sixtieths of a second, as the system's tick count counts.
    static const std::uint32_t sSeed =
        static_cast<std::uint32_t>(OVTickClock::GetTicks() * 60 / OVTickClock::kTicksPerSecond);
    return sSeed;
}

void OMDocument::SetWindow(OMWindow* window)
{
    if (window == mWindow)
        return;
    delete mWindow;
    mWindow = window;
}
