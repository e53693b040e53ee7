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

#include <QApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
        const std::string path = folder + NumberedName(name, number);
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
