/*
 * Ties one open document to its file, window, undo manager and controller. Content comes from the
 * factory through SetOMDocument; once the controller holds the document, MakeWindowControllers
 * wires up the window. Save, Save As and export meet in SaveToURL, which writes the bytes and,
 * except for an export, takes the path as the document's file. The state of the file on disk is
 * noted whenever that path is set, and Save and window activation compare it with the file as it
 * is then. Closing by the user asks about unsaved changes before Close takes everything down.
 */
#include "OMNSDocument.h"

#include "OMDocument.h"
#include "OMDocumentCommands.h"
#include "OMDocumentController.h"
#include "OMDocumentFactory.h"
#include "OMDocumentFiles.h"
#include "OMDocumentProxy.h"
#include "OMDocumentTypes.h"
#include "OMPathUtilities.h"
#include "OMStringConversion.h"
#include "OMUndoManager.h"
#include "OMWindow.h"
#include "OMWindowSheets.h"
#include "OVAssert.h"
#include "OVCommand.h"
#include "OVCommandUIObject.h"
#include "OVDialogFactory.h"
#include "OVDocument.h"
#include "OVFileWarnings.h"
#include "OVMemObject.h"
#include "OVNotificationCenter.h"
#include "OVRevertCommand.h"
#include "OVSaveFailure.h"
#include "OVStringResource.h"
#include "OVUsageEvent.h"
#include "StFileReplacement.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cerrno>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Numbered bundle texts.
constexpr int kCloseQuestionText = 65061; // then the title and 65062
constexpr int kCloseQuestionEndText = 65062;
constexpr int kCloseInformativeText = 65063;

// The questions before Save writes over a file that is not as it was.
constexpr const char* kFileChangedText = " was changed by another program since you opened or "
                                         "last saved it.";
// The space after the hex escape ends it: a digit or a letter from A to F there would be read as
// part of the number.
constexpr const char* kFileChangedInformative =
    "Replacing it discards that program's changes. To keep both, choose Cancel and then "
    "File > Save As\xC9 to save this document in another file.";
constexpr const char* kFileGoneText = " is no longer where it was opened from.";
constexpr const char* kFileGoneInformative =
    "It was moved or deleted since it was opened or last saved. Save writes this document "
    "there again; Cancel keeps it open and unsaved.";
// What is said when the program comes to the front and finds the file so.
constexpr const char* kFileGoneNoticeInformative =
    "It was moved or deleted since it was opened or last saved. This document stays open; "
    "Save writes it there again.";
constexpr const char* kFileChangedEditedInformative =
    "Your changes are still in this window. Saving them here replaces that program's changes; "
    "to keep both, choose File > Save As\xC9 to save this document in another file.";
constexpr const char* kFileChangedReloadInformative =
    "This document has no unsaved changes. Reload shows the file as it is now.";
constexpr const char* kFileReadOnlyText = " could not be saved: the file is read-only.";
constexpr const char* kFileReadOnlyInformative =
    "Your changes are still in the window. Choose File > Save As\xC9 to save them in "
    "another file.";

std::string Quoted(const std::string& name)
{
    return "\xD2" + name + "\xD3";
}

const std::string kUntitled = "Untitled";
const std::string kDocument = "Document";

// The actions the document runs as a link of its window's chain.
const std::string kSaveDocumentAction = "saveDocument:";
const std::string kSaveDocumentAsAction = "saveDocumentAs:";
const std::string kRevertDocumentAction = "revertDocumentToSaved:";
const std::string kSaveDocumentToAction = "saveDocumentTo:";
const std::string kUndoDocumentAction = "undo:";
const std::string kRedoDocumentAction = "redo:";
const std::string kPrintDocumentAction = "printDocument:";
const std::string kSaveAsPDFAction = "saveAsPDF:";
// The tag by which UpdateCommand knows the Revert item when no shell responder is installed.
constexpr int kRevertCommandId = 7;

// Puts the save-as-template flag back however the writing ends.
class StTemplateFlag
{
public:
    explicit StTemplateFlag(OVDocument& document)
        : mDocument(document), mSaved(document.IsSaveAsTemplate())
    {
        // The initialiser list has already read the old value, so it can be overwritten here.
        mDocument.SetSaveAsTemplate(true);
    }
    ~StTemplateFlag() { mDocument.SetSaveAsTemplate(mSaved); }
    StTemplateFlag(const StTemplateFlag&) = delete;
    StTemplateFlag& operator=(const StTemplateFlag&) = delete;

private:
    OVDocument& mDocument;
    bool mSaved;
};

// Hands the user's closing of the window to the document, which asks about
// unsaved changes first; the window stays until the document closes it.
class DocumentWindowCloseWatcher : public QObject
{
public:
    explicit DocumentWindowCloseWatcher(OMNSDocument& document) : mDocument(document) {}

protected:
    // Lets an activation pass on and only queues a later look at the file, but holds back a close
    // by returning true. Both jobs are queued with the controller; without one the close is still
    // held back and nothing is queued.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && !mDocument.IsClosed()) {
            // The writer may come back from another program that changed
            // the file: looked at once the activation is over.
            OMNSDocument* document = &mDocument;
            if (OMDocumentController* controller = OMDocumentController::Instance())
                controller->RunLater([controller, document] {
                    // The document may be gone by the time this runs, so the pointer is only
                    // compared until IsOpen has found it. With a modal dialog up the look is
                    // skipped; the next activation queues another.
                    if (controller->IsOpen(document) && !QApplication::activeModalWidget())
                        document->NoticeFileChangedOnDisk();
                });
        }
        if (event->type() != QEvent::Close || mDocument.IsClosed())
            return QObject::eventFilter(watched, event);
        // Ignoring the event tells Qt that the window refuses to close, and returning true below
        // keeps the event from the window's own handler.
        event->ignore();
        // The window's owner may delete it as the document closes: not
        // inside its own close event.
        OMNSDocument* document = &mDocument;
        if (OMDocumentController* controller = OMDocumentController::Instance())
            controller->RunLater([controller, document] {
                // Another close may have run since this was queued, so the pointer is checked
                // before it is used.
                if (controller->IsOpen(document))
                    document->CloseAfterAsking();
            });
        return true;
    }

private:
    OMNSDocument& mDocument;
};

} // namespace

OMNSDocument::OMNSDocument() : mChangeCount(0), mClosed(false) {}

OMNSDocument::~OMNSDocument()
{
    // The filter comes off first, while the content that leads to the window still exists.
    if (mCloseWatcher)
        if (QWidget* window = GetWindowWidget())
            window->removeEventFilter(mCloseWatcher.get());
    // The undo manager serves the history of the document about to go.
    mUndoManager.reset();
    mOMDocument.reset();
}

// The flag is used twice: it goes to the factory with the new document, and it decides whether the
// window is shown now.
OMNSDocument* OMNSDocument::DocumentWithBlankScriptDoc(bool show)
{
    auto document = std::make_unique<OMNSDocument>();
    document->InitWithBlankScript(show);
    return AddBlankDocument(std::move(document), show);
}

OMNSDocument* OMNSDocument::DocumentWithBlankTextDoc(bool show)
{
    auto document = std::make_unique<OMNSDocument>();
    document->InitWithBlankText(show);
    return AddBlankDocument(std::move(document), show);
}

// The common end of both blank makers. Without content the document is freed here and null goes
// back, before the controller hears of it. Otherwise ownership moves into AddDocument, and the
// caller gets a plain pointer that it must not delete.
OMNSDocument* OMNSDocument::AddBlankDocument(std::unique_ptr<OMNSDocument> document, bool show)
{
    OMDocumentController* controller = OMDocumentController::Instance();
    OV_ASSERT(controller);
    if (!document->mOMDocument)
        return nullptr;
    OMNSDocument* added = controller->AddDocument(std::move(document));
    // The window is wired up even when it stays hidden, so a later ShowWindows has nothing left to
    // prepare.
    added->MakeWindowControllers();
    if (show)
        added->ShowWindows();
    return added;
}

// Opens the string as a native document without a file, so its first Save brings up the save
// panel. When the read fails the result is null, and the document is freed without having reached
// the controller.
OMNSDocument* OMNSDocument::DocumentWithXmlString(const std::string& data)
{
    OMDocumentController* controller = OMDocumentController::Instance();
    OV_ASSERT(controller);
    auto document = std::make_unique<OMNSDocument>();
    if (!document->ReadFromData(data, kNativeDocumentType))
        return nullptr;
    OMNSDocument* added = controller->AddDocument(std::move(document));
    added->MakeWindowControllers();
    added->ShowWindows();
    return added;
}

void OMNSDocument::InitWithBlankScript(bool flag)
{
    OMDocumentFactory* factory = OMDocumentFactory::Instance();
    OV_ASSERT(factory);
    mFileType = kNativeDocumentType;
    // The factory gets this document as host before the result is stored, so mOMDocument is not
    // yet the new content while the factory builds it.
    SetOMDocument(factory->NewSPDocument(*this, flag));
}

void OMNSDocument::InitWithBlankText(bool flag)
{
    OMDocumentFactory* factory = OMDocumentFactory::Instance();
    OV_ASSERT(factory);
    mFileType = kNativeDocumentType;
    SetOMDocument(factory->NewRTDocument(*this, flag));
}

// Starts from the stationery file. Its path is set during the read so that the title can be made
// from its name: "Screenplay.ovxt" becomes "Untitled Screenplay", or "Untitled Screenplay 2" when
// that name is taken. False when the file cannot be read, which the user is told, or when the
// factory makes no document.
bool OMNSDocument::InitWithType()
{
    OMDocumentFactory* factory = OMDocumentFactory::Instance();
    OV_ASSERT(factory);
    const std::string stationery = factory->GetStationeryURL();
    const std::optional<std::string> data = ReadDocumentFile(stationery);
    if (!data) {
        ReportFileOpenError(GetLastPathComponent(stationery), -1);
        return false;
    }
    // Read as the template it is, then left without its file.
    SetFileURL(stationery);
    mFileType = kTemplateDocumentType;
    const bool read = ReadFromData(*data, kTemplateDocumentType);
    // Dropping the path keeps the title made during the read. Save then asks for a place and does
    // not write over the stationery.
    SetFileURL(std::string());
    mFileType = kNativeDocumentType;
    return read;
}

// Replaces the content with what the factory makes of the bytes, and answers false when it makes
// nothing. A caller that has a path sets it first, because the name handed to the factory is taken
// from it. A native document keeps that path; each other type loses it and becomes native.
bool OMNSDocument::ReadFromData(const std::string& data, const std::string& type)
{
    OMDocumentFactory* factory = OMDocumentFactory::Instance();
    OV_ASSERT(factory);
    mFileType = type;
    const std::string extension = GetExtensionForType(type);
    const std::string displayName = GetDisplayName();
    SetOMDocument(factory->CreateDocument(*this, data, extension, displayName));
    // A file just read holds no change of the writer's, whatever its reader
    // or importer did to the new document on the way in.
    if (mOMDocument)
        if (OVDocument* document = mOMDocument->GetDocument())
            document->SetDirty(false);
    if (!IsNativeType(type)) {
        // Templates, legacy files and imports open untitled, so that saving
        // never writes over the file they came from in another format.
        SetUniqueDisplayName(displayName);
        SetFileURL(std::string());
        // The type that was read has to last until here: SetUniqueDisplayName chooses the form of
        // the title by it.
        mFileType = kNativeDocumentType;
    }
    // Posted after a failed read too, but only when a notification center already exists.
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance())
        center->Post(kActiveDocumentChangedNotification, nullptr);
    return mOMDocument != nullptr;
}

// Turns the document into the bytes of one type. Both XML forms come from the document itself and
// the rest from the factory. A type the factory cannot write ends in an exception, not in an empty
// string.
std::string OMNSDocument::DataOfType(const std::string& type)
{
    if (IsNativeType(type))
        return WriteNativeType();
    if (IsScreenplayTemplate(type))
        return WriteTemplateType();
    return WriteNonNativeType(type);
}

std::string OMNSDocument::WriteNativeType()
{
    OV_ASSERT(mOMDocument);
    std::string text = mOMDocument->GetXMLTextOf();
    // This runs when the text has been made but before any of it is in the file, so it does not
    // show that a save worked; FileSaved and SaveSucceeded come after the write.
    mOMDocument->AfterNativeWrite();
    return text;
}

std::string OMNSDocument::WriteTemplateType()
{
    OV_ASSERT(mOMDocument);
    OVDocument* document = mOMDocument->GetDocument();
    OV_ASSERT(document);
    // The text is built before this object is destroyed, so it is written with the flag set. The
    // old value comes back even when the writing throws.
    StTemplateFlag asTemplate(*document);
    return mOMDocument->GetXMLTextOf();
}

// Relies on mWriteToURL, which WriteSafelyToURL sets beforehand: its last part is the file name
// the factory gets.
std::string OMNSDocument::WriteNonNativeType(const std::string& type)
{
    OV_ASSERT(mOMDocument);
    OMDocumentFactory* factory = OMDocumentFactory::Instance();
    OV_ASSERT(factory);
    OVMemObject buffer(256, 256);
    if (!factory->WriteForType(*mOMDocument, type, GetLastPathComponent(mWriteToURL), buffer))
        throw std::runtime_error("The document cannot be written in this format.");
    // Made from pointer and length, so zero bytes in the output are kept.
    return std::string(buffer.GetData(), static_cast<std::size_t>(buffer.GetLength()));
}

// Makes all the bytes before it sets up the replacement file, so a format that cannot be written
// fails early. It returns true or throws; SaveToURL turns the exception into an error number. The
// document hears of the new file only after Commit has returned, and not at all for an export.
bool OMNSDocument::WriteSafelyToURL(const std::string& path, const std::string& type,
                                    SaveOperation operation)
{
    // Clears the path on a normal return and on an exception alike, so no later write picks up an
    // old file name.
    struct StWriteToURL
    {
        std::string& mURL;
        ~StWriteToURL() { mURL.clear(); }
    } writing{mWriteToURL};
    mWriteToURL = path;

    const std::string data = DataOfType(type);
    // The bytes go to a temporary file beside the target, which replaces
    // the target only once it is complete and on the disk; any failure
    // throws and leaves the target as it was.
    StFileReplacement file(path);
    file.Write(data);
    file.Commit();
    if (operation != SaveOperation::kSaveTo && mOMDocument)
        mOMDocument->FileSaved(GetLastPathComponent(path));
    return true;
}

// The common end of Save, Save As, export and SaveToPath. After a failure the path, type and
// change count are as before. After a success Save and Save As take over path and type and clear
// the changes, while an export leaves all three alone: a document edited before it is still edited
// afterwards.
bool OMNSDocument::SaveToURL(const std::string& path, const std::string& type,
                             SaveOperation operation)
{
    // While the file is being replaced it is no other program's change.
    struct StSaving
    {
        bool& mFlag;
        // The earlier value is put back, not false, so a save begun inside another one does not
        // end the outer one's protection.
        bool mWas;
        explicit StSaving(bool& flag) : mFlag(flag), mWas(flag) { mFlag = true; }
        ~StSaving() { mFlag = mWas; }
    } saving(mSaving);
    // Asked first: the message of a failure says whether a file was left as
    // it was or nothing was written.
    const bool fileExisted = IsFileAtPath(path);
    bool written = false;
    int error = 0;
    try {
        written = WriteSafelyToURL(path, type, operation);
    } catch (const std::exception&) {
        written = false;
        error = SaveErrorOf(std::current_exception());
    }
    if (!written) {
        if (operation != SaveOperation::kSaveTo && mOMDocument)
            mOMDocument->SaveFailed(GetLastPathComponent(path));
        // A document may take over telling the user, and then no message is shown here. Without
        // content the failure is always reported here.
        if (!mOMDocument || mOMDocument->TellsSaveFailure())
            ReportFileNotSaved(path, fileExisted, error,
                               mOMDocument ? mOMDocument->GetWindow() : nullptr);
        return false;
    }
    if (mOMDocument)
        mOMDocument->SaveSucceeded();
    if (operation != SaveOperation::kSaveTo) {
        // Compared while mFileURL is still the old path: a plain Save to the same file adds no
        // recent document.
        if (path != mFileURL)
            if (OMDocumentController* controller = OMDocumentController::Instance())
                controller->NoteNewRecentDocument(path);
        // Needed even when the path is unchanged, because it notes the state of the file just
        // written. Without it the next look would take this save for another program's change.
        SetFileURL(path);
        mFileType = type;
        UpdateChangeCount(false);
        // Undo back to this state finds the script as saved.
        if (OVDocument* document = mOMDocument ? mOMDocument->GetDocument() : nullptr)
            document->MarkSavedState();
    }
    return true;
}

// Connects content and window, so it must run after SetOMDocument. The close watcher is made only
// once, and a further call adds no second filter. If there is no window yet, neither the watcher
// nor the undo manager is attached and another call is needed later.
void OMNSDocument::MakeWindowControllers()
{
    if (!mOMDocument)
        return;
    if (!mFileURL.empty())
        mOMDocument->FileOpened(mFileURL);
    QWidget* window = GetWindowWidget();
    if (window) {
        if (!mCloseWatcher) {
            mCloseWatcher = std::make_unique<DocumentWindowCloseWatcher>(*this);
            window->installEventFilter(mCloseWatcher.get());
        }
        if (mUndoManager)
            mUndoManager->AttachToWindow(window);
    }
    SynchronizeWindowTitle();
    // Changes counted before there was a window are shown from here on.
    if (OMWindow* macWindow = mOMDocument->GetMacWindow())
        macWindow->SetDocumentEdited(IsDocumentEdited());
}

void OMNSDocument::ShowWindows()
{
    if (mOMDocument)
        mOMDocument->ShowWindow();
}

QWidget* OMNSDocument::GetWindowWidget() const
{
    if (!mOMDocument)
        return nullptr;
    OMWindow* window = mOMDocument->GetMacWindow();
    return window ? window->GetNSWindow() : nullptr;
}

// Closes without a question; CloseAfterAsking is the way that asks. The flag is set first, so a
// call that comes back in while the sheets or the window are closing returns at once.
void OMNSDocument::Close()
{
    if (mClosed)
        return;
    mClosed = true;
    PostUsageEvent("Close");
    if (QWidget* window = GetWindowWidget()) {
        // Its sheets end as their Cancel ends them, not freed with the window.
        OMWindowSheets::CancelSheetsOf(window);
        // The watcher would otherwise go on receiving the window's events, the close below among
        // them.
        if (mCloseWatcher)
            window->removeEventFilter(mCloseWatcher.get());
        window->close();
    }
    if (OMDocumentController* controller = OMDocumentController::Instance())
        controller->RemoveDocument(*this);
    // The undo manager goes before the content it was made for, as in the destructor.
    mUndoManager.reset();
    mOMDocument.reset();
}

// True means the document is closed, also when it was closed before. False means it stays open: a
// request is under way, the question was cancelled, or the save did not happen.
bool OMNSDocument::CloseAfterAsking()
{
    if (mClosed)
        return true;
    // A request about the document is under way (the online project client
    // moves its file when it answers): it stays open until then.
    if (mOMDocument && !mOMDocument->IsDocumentCloseAllowed())
        return false;
    if (!AskToSaveChanges())
        return false;
    Close();
    return true;
}

// Answers whether closing may go on and closes nothing itself. An unedited document passes without
// a question. The answer No leaves the change count alone, so the document still counts as edited
// until it is closed.
bool OMNSDocument::AskToSaveChanges()
{
    if (mClosed)
        return true;
    if (IsDocumentEdited()) {
        // The question names this document: its window comes forward first,
        // so that the writer sees what is asked about (Quit asks of each
        // window in turn).
        if (QWidget* window = GetWindowWidget()) {
            // Only the minimized bit is cleared, so a window that was maximized comes back
            // maximized.
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
            window->raise();
            window->activateWindow();
        }
        const int answer = OVDialogFactory::ShowMessageBox(
            OVStringResource(kCloseQuestionText).GetString() + GetDisplayName() +
                OVStringResource(kCloseQuestionEndText).GetString(),
            OVStringResource(kCloseInformativeText).GetString(),
            OVDialogFactory::kYesNoCancelButtons, kCautionDialogType,
            mOMDocument ? mOMDocument->GetWindow() : nullptr, "Save");
        if (answer == OVDialogFactory::kYesAnswer) {
            // SaveDocument returns no result, so success is read from the change count, which a
            // finished save sets to 0.
            SaveDocument();
            // A save that did not happen (cancelled, failed) keeps it open.
            if (IsDocumentEdited())
                return false;
        } else if (answer != OVDialogFactory::kNoAnswer) {
            // Everything except Yes and No counts as Cancel.
            return false;
        }
    }
    return true;
}

// A title that was set wins over the file's name, and that wins over the numbered untitled name. A
// template read from "Pilot.ovxt" shows "Untitled Pilot" until it is saved; then the title is
// dropped and the new file's name shows.
std::string OMNSDocument::GetDisplayName() const
{
    if (!mDocumentTitle.empty())
        return mDocumentTitle;
    if (!mFileURL.empty())
        return NameOfFile();
    return mUntitledName.empty() ? kUntitled : mUntitledName;
}

// Takes the path as the document's file, or leaves it without one when the path is empty. A real
// path drops both other names, so the file's name shows. An empty path keeps them, which lets
// ReadFromData set the title first and remove the path afterwards.
void OMNSDocument::SetFileURL(const std::string& path)
{
    // The file as it is at this moment becomes the state that later looks are compared with.
    NoteFileOnDisk(path);
    mFileURL = path;
    if (!path.empty()) {
        mDocumentTitle.clear();
        mUntitledName.clear();
    }
    SynchronizeWindowTitle();
}

std::string OMNSDocument::NameOfFile() const
{
    return mFileURL.empty() ? std::string() : GetLastPathComponent(mFileURL);
}

// Titles a document that opens without its file, by the type it was read as. "Draft.ovr" becomes
// "Draft" even when another document shows that name. The other types are made unique: "Pilot.ovt"
// gives "Pilot", "Pilot.ovxt" gives "Untitled Pilot", "Notes.rtf" gives "Notes", and an import
// with nothing left before the dot gives "Untitled Document".
void OMNSDocument::SetUniqueDisplayName(const std::string& name)
{
    const std::string cut = CutAtLastDot(name);
    if (IsLegacyFileType(mFileType)) {
        SetDocumentTitle(cut);
        return;
    }
    std::string base;
    if (IsLegacyTemplateType(mFileType))
        base = cut;
    else if (IsScreenplayTemplate(mFileType))
        base = kUntitled + " " + cut;
    else if (!cut.empty())
        // An import is known by the file it came from.
        base = cut;
    else
        base = kUntitled + " " + kDocument;
    std::vector<std::string> names;
    // Without a controller the list stays empty and the base is used as it is.
    if (const OMDocumentController* controller = OMDocumentController::Instance())
        names = controller->GetDisplayNames(this);
    SetDocumentTitle(CreateUniqueName(names, base));
}

// Gives the base when it is free, else the base with the first free number from 2 upwards: with
// "Untitled" and "Untitled 2" taken the result is "Untitled 3". Names are compared exactly, so a
// difference in case makes a name free.
std::string OMNSDocument::CreateUniqueName(const std::vector<std::string>& names,
                                           const std::string& base)
{
    const auto taken = [&names](const std::string& name) {
        for (const std::string& other : names)
            if (other == name)
                return true;
        return false;
    };
    if (!taken(base))
        return base;
    for (int number = 2;; ++number) {
        std::string candidate = base + " " + std::to_string(number);
        if (!taken(candidate))
            return candidate;
    }
}

// Numbers only a document that has no name of its own kind yet. Once given, the name stays: a
// second call returns at once, even if a lower number has become free.
void OMNSDocument::EnsureUntitledName()
{
    if (!mFileURL.empty() || !mDocumentTitle.empty() || !mUntitledName.empty())
        return;
    std::vector<std::string> names;
    if (const OMDocumentController* controller = OMDocumentController::Instance())
        names = controller->GetDisplayNames(this);
    mUntitledName = CreateUniqueName(names, kUntitled);
    SynchronizeWindowTitle();
}

void OMNSDocument::SetDocumentTitle(const std::string& title)
{
    mDocumentTitle = title;
    SynchronizeWindowTitle();
}

// Writes to the document's own file in its current type, or asks for a place when there is none.
// When the overwrite check refuses, nothing is written and the changes stay counted, which is how
// AskToSaveChanges notices.
void OMNSDocument::SaveDocument()
{
    PostUsageEvent("Save");
    if (mFileURL.empty()) {
        SaveWithPanel(SaveOperation::kSave);
        return;
    }
    if (!MayWriteOverFile())
        return;
    SaveToURL(mFileURL, mFileType.empty() ? kNativeDocumentType : mFileType, SaveOperation::kSave);
}

// Device and inode are kept beside size and time because a program that saves by a rename puts
// another inode at the path. The nanoseconds tell apart two writes within the same second, where
// the file system records them.
OMNSDocument::FileOnDisk OMNSDocument::FileOnDisk::Of(const struct stat& status)
{
    FileOnDisk file;
    file.mKnown = true;
    file.mDevice = static_cast<std::uint64_t>(status.st_dev);
    file.mInode = static_cast<std::uint64_t>(status.st_ino);
    file.mSize = static_cast<std::int64_t>(status.st_size);
    file.mSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec);
    file.mNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec);
    return file;
}

// Forgets the earlier state before looking, so an empty path or a failed stat does not leave the
// state of a previous file behind. With no known state, Save does not ask about changes and
// NoticeFileChangedOnDisk stays silent.
void OMNSDocument::NoteFileOnDisk(const std::string& path)
{
    mFileOnDisk = FileOnDisk();
    struct stat status
    {
    };
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return;
    mFileOnDisk = FileOnDisk::Of(status);
}

// Answers whether a plain Save may replace the file. A missing file and a changed one are put to
// the user, a read-only one is refused, and an unchanged one or one with no noted state goes
// ahead. Saves that come through the panel or SaveToPath do not pass here.
bool OMNSDocument::MayWriteOverFile()
{
    OVWindow* window = mOMDocument ? mOMDocument->GetWindow() : nullptr;
    const std::string name = Quoted(NameOfFile());
    struct stat status
    {
    };
    if (::stat(mFileURL.c_str(), &status) != 0) {
        // Anything but a missing file is for the save itself to report.
        if (errno != ENOENT)
            return true;
        return OVDialogFactory::ShowMessageBox(
                   name + kFileGoneText, kFileGoneInformative, OVDialogFactory::kOKCancelButtons,
                   kCautionDialogType, window, "Save") == OVDialogFactory::kOKAnswer;
    }
    // The file goes by a rename beside it, which a read-only file does not
    // stop: its mode is asked for first.
    const bool readOnly = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                          (::access(mFileURL.c_str(), W_OK) != 0 && errno == EACCES);
    // The two tests cover different cases: the superuser passes access even on a file of mode
    // 0444, while a file of mode 0644 that belongs to another user has a write bit but fails
    // access. Failures other than EACCES, such as a read-only file system, are left for the save
    // to report.
    if (S_ISREG(status.st_mode) && readOnly) {
        OVDialogFactory::ShowMessageBox(name + kFileReadOnlyText, kFileReadOnlyInformative,
                                        OVDialogFactory::kOKButtons, kStopDialogType, window);
        return false;
    }
    if (!mFileOnDisk.mKnown || FileOnDisk::Of(status) == mFileOnDisk)
        return true;
    // Replace discards the other program's work: Return keeps it.
    return OVDialogFactory::ShowMessageBoxSafeByDefault(
               name + kFileChangedText, kFileChangedInformative, OVDialogFactory::kOKCancelButtons,
               kCautionDialogType, window, "Replace") == OVDialogFactory::kOKAnswer;
}

// Tells the writer when the file has vanished or differs from the noted state. The noted state
// itself is not updated here, so Save still asks. If the file goes from state A to B, that is told
// once; coming back while it is still B is silent, and a change to C is told again.
void OMNSDocument::NoticeFileChangedOnDisk()
{
    if (mClosed || mNoticing || mSaving || !mOMDocument || mFileURL.empty() || !mFileOnDisk.mKnown)
        return;
    // The message runs an event loop in which the window may be activated again; the flag keeps a
    // second message from opening over the first.
    struct StNoticing
    {
        bool& mFlag;
        explicit StNoticing(bool& flag) : mFlag(flag) { mFlag = true; }
        ~StNoticing() { mFlag = false; }
    } noticing(mNoticing);
    OVWindow* window = mOMDocument->GetWindow();
    const std::string name = Quoted(NameOfFile());
    struct stat status
    {
    };
    if (::stat(mFileURL.c_str(), &status) != 0) {
        if (errno != ENOENT || mFileGoneTold)
            return;
        mFileGoneTold = true;
        OVDialogFactory::ShowMessageBox(name + kFileGoneText, kFileGoneNoticeInformative,
                                        OVDialogFactory::kOKButtons, kCautionDialogType, window);
        return;
    }
    // The file is there again, so if it vanishes another time that is told anew.
    mFileGoneTold = false;
    const FileOnDisk now = FileOnDisk::Of(status);
    // Each state of the file is told of once; Save asks again before it
    // writes over it.
    if (now == mFileOnDisk || now == mFileOnDiskTold)
        return;
    // Noted before the message opens, since closing it can activate the window and would bring the
    // same message back.
    mFileOnDiskTold = now;
    if (IsDocumentEdited()) {
        OVDialogFactory::ShowMessageBox(name + kFileChangedText, kFileChangedEditedInformative,
                                        OVDialogFactory::kOKButtons, kCautionDialogType, window);
        return;
    }
    if (OVDialogFactory::ShowMessageBox(name + kFileChangedText, kFileChangedReloadInformative,
                                        OVDialogFactory::kOKCancelButtons, kCautionDialogType,
                                        window, "Reload",
                                        "Keep Open") != OVDialogFactory::kOKAnswer)
        return;
    // Reached only when the document had no unsaved changes, so the reload replaces none of the
    // writer's work.
    if (OVDocument* document = mOMDocument->GetDocument())
        document->ReloadFromFile();
}

void OMNSDocument::SaveDocumentAs()
{
    PostUsageEvent("Save As");
    SaveWithPanel(SaveOperation::kSaveAs);
}

void OMNSDocument::SaveDocumentTo()
{
    PostUsageEvent("Export");
    SaveWithPanel(SaveOperation::kSaveTo);
}

// False both when the panel is left without a choice and when the save fails; only the second case
// can bring up a message. The path and type come from the panel, not from the document.
bool OMNSDocument::SaveWithPanel(SaveOperation operation)
{
    OMDocumentController* controller = OMDocumentController::Instance();
    OV_ASSERT(controller);
    const std::optional<OMDocumentController::SaveChoice> choice =
        controller->RunSavePanel(*this, operation);
    if (!choice)
        return false;
    return SaveToURL(choice->mPath, choice->mType, operation);
}

void OMNSDocument::RevertDocumentToSaved()
{
    PostUsageEvent("Revert");
    // Without content or a file there is nothing to go back to, so just the usage event is posted.
    if (!mOMDocument || mFileURL.empty())
        return;
    // The document's own Revert asks and reopens the file.
    OVRevertCommand(mOMDocument->GetDocument()).Execute();
}

// Has to agree with PerformAction. The four file actions are answered here whatever the state of
// the document. An installed shell responder decides all the others alone, and the last line
// counts only when there is none. The cast is needed because the responder takes a document it may
// change.
bool OMNSDocument::RespondsToAction(const std::string& action) const
{
    if (action == kSaveDocumentAction || action == kSaveDocumentAsAction ||
        action == kRevertDocumentAction || action == kSaveDocumentToAction)
        return true;
    // The shell's responder takes everything else the document answers.
    if (OMDocumentCommands* commands = OMDocumentCommands::Get())
        return commands->RespondsToAction(const_cast<OMNSDocument&>(*this), action);
    return action == kUndoDocumentAction || action == kRedoDocumentAction ||
           (mOMDocument && (action == kPrintDocumentAction || action == kSaveAsPDFAction));
}

// Tries an online project's own command first, then the four file actions, then the shell's
// responder. Undo, redo and printing are done here only when no responder is installed. An online
// project's Save therefore does not reach SaveDocument from here, nor its overwrite check. False
// means the action was not handled.
bool OMNSDocument::PerformAction(const std::string& action, QAction* item)
{
    if (RunOnlineProjectCommand(action == kSaveDocumentAction     ? OVDocument::kSaveCommandId
                                : action == kSaveDocumentAsAction ? OVDocument::kSaveAsCommandId
                                                                  : 0,
                                nullptr))
        return true;
    if (action == kSaveDocumentAction)
        SaveDocument();
    else if (action == kSaveDocumentAsAction)
        SaveDocumentAs();
    else if (action == kRevertDocumentAction)
        RevertDocumentToSaved();
    else if (action == kSaveDocumentToAction)
        SaveDocumentTo();
    else if (OMDocumentCommands* commands = OMDocumentCommands::Get())
        return commands->PerformAction(*this, action, item);
    else if (action == kUndoDocumentAction && mUndoManager)
        mUndoManager->Undo();
    else if (action == kRedoDocumentAction && mUndoManager)
        mUndoManager->Redo();
    else if (action == kPrintDocumentAction && mOMDocument)
        mOMDocument->PrintDocument();
    else if (action == kSaveAsPDFAction && mOMDocument)
        mOMDocument->SaveDocumentAsPDF();
    else
        return false;
    return true;
}

// Sets the state of a menu item, asking the online project and the shell's responder before
// anything else, as PerformAction does. The cases below serve only when no responder is installed.
bool OMNSDocument::UpdateCommand(OVCommandUIObject& command)
{
    if (RunOnlineProjectCommand(command.GetTag(), &command))
        return true;
    if (OMDocumentCommands* commands = OMDocumentCommands::Get())
        return commands->UpdateCommand(*this, command);
    OVDocument* document = mOMDocument ? mOMDocument->GetDocument() : nullptr;
    switch (command.GetTag()) {
    case kRevertCommandId:
        // The file and the changes are the document's own here.
        command.SetEnabled(document && !mFileURL.empty() && IsDocumentEdited());
        return true;
    case OVUndoCmdHandler::kUndoCommandId:
    case OVUndoCmdHandler::kRedoCommandId:
        if (document)
            return document->UpdateCommand(command);
        // Without content there is no history, so both items are greyed and count as handled.
        command.SetEnabled(false);
        return true;
    default:
        return false;
    }
}

// Serves both menus and actions: with an item it only updates the item and returns the result of
// that, and without one it executes the command and returns true. False sends the caller on to its
// own handling, which happens for commands other than Save and Save As, for documents that are not
// online projects and for commands that are not valid.
bool OMNSDocument::RunOnlineProjectCommand(int commandId, OVCommandUIObject* item)
{
    if (commandId != OVDocument::kSaveCommandId && commandId != OVDocument::kSaveAsCommandId)
        return false;
    OVDocument* document = mOMDocument ? mOMDocument->GetDocument() : nullptr;
    if (!document || !document->IsCorlanDocument())
        return false;
    const OVCommand command = document->GetCommand(commandId);
    if (!command.IsValid())
        return false;
    if (item)
        return command.UpdateUI(*item);
    command.Execute();
    return true;
}

// Goes up by one for each change and back to 0 at once: three changes and a save give 3, then 0.
// Nothing here counts down by one, and only whether the count is 0 matters to the edited mark.
void OMNSDocument::UpdateChangeCount(bool changeDone)
{
    mChangeCount = changeDone ? mChangeCount + 1 : 0;
    if (mOMDocument)
        if (OMWindow* window = mOMDocument->GetMacWindow())
            window->SetDocumentEdited(mChangeCount != 0);
}

bool OMNSDocument::IsDocumentEdited() const
{
    return mChangeCount != 0;
}

// Save As without the panel and without a question: the path is written as given and becomes the
// document's file, even if another file is there already.
bool OMNSDocument::SaveToPath(const std::string& path, const std::string& typeName)
{
    return SaveToURL(path, typeName, SaveOperation::kSaveAs);
}

// Does not ask about unsaved changes; CloseAfterAsking does.
void OMNSDocument::CloseDocument()
{
    Close();
}

// The old undo manager goes before the content it was made for. The new one is not yet attached to
// a window; MakeWindowControllers does that. Null content leaves the document without either.
void OMNSDocument::SetOMDocument(std::unique_ptr<OMDocument> document)
{
    mUndoManager.reset();
    mOMDocument = std::move(document);
    if (mOMDocument)
        mUndoManager = std::make_unique<OMUndoManager>(mOMDocument->GetDocument());
}

// The setters may call this before there is content or a window; the title is then not set, and
// MakeWindowControllers calls again. The proxy is told even when there is no window, and a null
// proxy is skipped by the call itself.
void OMNSDocument::SynchronizeWindowTitle()
{
    if (mOMDocument && mOMDocument->GetMacWindow())
        mOMDocument->SetTitle(GetDisplayName());
    if (mOMDocument)
        DocumentProxyTitleChanged(mOMDocument->GetProxy());
}
