#pragma once

#include "OMCommandValidator.h"
#include "OMDocumentHost.h"
#include "OMResponder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OMDocument;
class OMUndoManager;
class QObject;
struct stat;
class QWidget;

// Posted, without a sender, each time a document was read.
inline const std::string kActiveDocumentChangedNotification = "Active Document Changed";

// One document of the document controller: it reads the file's bytes into
// a desktop document (made by OMDocumentFactory), which it owns, writes the
// document back in any of the writable types, knows the document's file,
// type and unsaved changes, names untitled and imported documents, and runs
// Save, Save As, Export, Revert and Close with their usage events. Every save
// to a file goes through a temporary file in the target's folder that is
// renamed over the target, so a failed save leaves the old file whole.
//
// In a window's chain the document comes after the window: it runs Save,
// Save As, Revert, Undo and Redo, and validates Revert (7), Undo (11) and
// Redo (28).
class OMNSDocument : public OMDocumentHost, public OMResponder, public OMCommandValidator
{
public:
    // How a document is written: as itself (Save), as itself under a new
    // file (Save As), or as a copy that changes nothing about the document
    // (Export).
    enum class SaveOperation
    {
        kSave,
        kSaveAs,
        kSaveTo
    };

    // Empty: no desktop document, no file, no changes.
    OMNSDocument();
    // Releases the desktop document, which deletes the cross-platform one.
    ~OMNSDocument() override;

    OMNSDocument(const OMNSDocument&) = delete;
    OMNSDocument& operator=(const OMNSDocument&) = delete;

    // A new empty script (text) document, added to the document controller,
    // with its window, shown when asked. Null when the factory made none.
    static OMNSDocument* DocumentWithBlankScriptDoc(bool show);
    static OMNSDocument* DocumentWithBlankTextDoc(bool show);
    // A document read from XML text as the native type, added to the
    // document controller and shown. Null when it cannot be read.
    static OMNSDocument* DocumentWithXmlString(const std::string& data);

    // The desktop document becomes a new empty script (text) document.
    void InitWithBlankScript(bool flag);
    void InitWithBlankText(bool flag);
    // The document becomes the stationery read as a template: untitled,
    // without a file. False when the stationery cannot be read.
    bool InitWithType();

    // Reads the bytes as a document of the type. A type that is not the
    // native one (a template, a legacy file, an import) gives an untitled
    // document without a file. Posts kActiveDocumentChangedNotification.
    // Answers whether a document was made; when not, the factory has told
    // the user why.
    bool ReadFromData(const std::string& data, const std::string& type);
    // The bytes of the document in the type. A document must be there.
    std::string DataOfType(const std::string& type);
    // Writes the document in the type to the path through a temporary file
    // renamed over it; after a save that is not an export the desktop
    // document learns the file's name. Answers whether the file was written.
    bool WriteSafelyToURL(const std::string& path, const std::string& type,
                          SaveOperation operation);
    // Writes as WriteSafelyToURL; after a save that is not an export the
    // document takes the path and type and has no unsaved changes. When the
    // file could not be written, the desktop document hears of it (unless
    // exporting) and the user is told.
    bool SaveToURL(const std::string& path, const std::string& type, SaveOperation operation);

    // Connects the window: the desktop document hears of the file it came
    // from, the undo manager serves the window, the title follows the display
    // name, and closing the window closes the document.
    void MakeWindowControllers();
    void ShowWindows();
    // The window's top-level widget, or null.
    QWidget* GetWindowWidget() const;

    // Reports "Close", closes the window, leaves the document controller and
    // releases the desktop document.
    void Close();
    // Closes after asking, when there are unsaved changes, whether to save
    // them; false when the user kept the document open, and while an
    // OVDocClosePreventer stands for it.
    bool CloseAfterAsking();
    // Asks, when there are unsaved changes, whether to save them, and saves
    // when told to; answers whether the document may close (the changes
    // were saved or the user let them go). Nothing closes here.
    bool AskToSaveChanges();

    // The document's link of the chain: "saveDocument:", "saveDocumentAs:",
    // "revertDocumentToSaved:"; every other action and all validation go to
    // the installed OMDocumentCommands. Without one: "undo:", "redo:",
    // "printDocument:" and "saveAsPDF:" here.
    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    // The installed OMDocumentCommands decides. Without one: Revert (7), a
    // file and unsaved changes; Undo (11) and Redo (28), the document's
    // history; other ids are not the document's.
    bool UpdateCommand(OVCommandUIObject& command) override;

    // The document's title when it has one (untitled and imported
    // documents), else its file's name, else "Untitled" with a number when
    // other untitled documents have that name.
    std::string GetDisplayName() const override;
    // A path drops the title; an empty path leaves the document without a
    // file.
    void SetFileURL(const std::string& path);
    const std::string& GetFileURL() const { return mFileURL; }
    const std::string& GetFileType() const { return mFileType; }
    void SetFileType(const std::string& type) { mFileType = type; }
    // The last part of the file's path; "" without a file.
    std::string NameOfFile() const;

    // Names an untitled or imported document after the name of the file it
    // came from: a legacy document keeps that name without its extension, a
    // template becomes "Untitled" and that name, an import the name without
    // its extension ("Untitled Document" when that is empty); a number
    // follows when an open document already has the name.
    void SetUniqueDisplayName(const std::string& name);
    // The base when none of the names is the base, otherwise the base, a
    // blank and the first number from 2 that makes it unique.
    static std::string CreateUniqueName(const std::vector<std::string>& names,
                                        const std::string& base);
    // Gives a document without file or title its "Untitled" name.
    void EnsureUntitledName();

    // The user's commands, each reporting its usage event first.
    void SaveDocument() override;
    void SaveDocumentAs() override;
    // Export: writes a copy in a type the user picks; the document keeps its
    // file, title and changes.
    void SaveDocumentTo();
    // Asks, then replaces the document by its saved state.
    void RevertDocumentToSaved();

    // The document's host operations.
    void UpdateChangeCount(bool changeDone) override;
    bool IsDocumentEdited() const override;
    bool SaveToPath(const std::string& path, const std::string& typeName) override;
    std::string GetFilePath() const override { return mFileURL; }
    void CloseDocument() override;

    OMDocument* GetOMDocument() const { return mOMDocument.get(); }
    OMUndoManager* GetUndoManager() const { return mUndoManager.get(); }
    const std::string& GetDocumentTitle() const { return mDocumentTitle; }
    void SetDocumentTitle(const std::string& title);
    // The path being written during a save; empty otherwise.
    const std::string& GetWriteToURL() const { return mWriteToURL; }
    bool IsClosed() const { return mClosed; }

    // When the writer comes back to the document: a file another program
    // changed since it was read or last written here offers to be read
    // again when the document has no changes, and is told of at once when
    // it has; a file gone is told of. Each state of the file once.
    void NoticeFileChangedOnDisk();

private:
    // Save (5) and Save As (6) of an online project's document are the
    // document's own commands: runs the command, or with an item validates
    // it; false for other ids and documents, and while none is installed.
    bool RunOnlineProjectCommand(int commandId, OVCommandUIObject* item);
    // Adds a document made blank to the controller and connects its window.
    static OMNSDocument* AddBlankDocument(std::unique_ptr<OMNSDocument> document, bool show);
    // Takes the desktop document (which may be null) and gives it an undo
    // manager over its history.
    void SetOMDocument(std::unique_ptr<OMDocument> document);
    void SynchronizeWindowTitle();
    // The writers of DataOfType.
    std::string WriteNativeType();
    std::string WriteTemplateType();
    std::string WriteNonNativeType(const std::string& type);
    // Runs the save panel and saves where the user says.
    bool SaveWithPanel(SaveOperation operation);
    // Before Save writes over the document's file: whether the file is still
    // the one read or last written here. Another program's file in its place
    // is replaced only when the writer says so; a file gone is written again
    // when the writer says so; a read-only one is not written (and the writer
    // is told). The document keeps its changes whenever nothing is written.
    bool MayWriteOverFile();
    // Notes the file at the path as it is now (nothing when it is not there).
    void NoteFileOnDisk(const std::string& path);

    // The document's file as it was read or last written.
    struct FileOnDisk
    {
        bool mKnown = false;
        std::uint64_t mDevice = 0;
        std::uint64_t mInode = 0;
        std::int64_t mSize = 0;
        std::int64_t mSeconds = 0;
        std::int64_t mNanoseconds = 0;
        bool operator==(const FileOnDisk&) const = default;
        // The file a stat call described.
        static FileOnDisk Of(const struct stat& status);
    };

    std::shared_ptr<OMDocument> mOMDocument;
    std::unique_ptr<OMUndoManager> mUndoManager;
    std::unique_ptr<QObject> mCloseWatcher;
    std::string mDocumentTitle;
    std::string mUntitledName;
    std::string mWriteToURL;
    std::string mFileURL;
    std::string mFileType;
    FileOnDisk mFileOnDisk;
    // The file as the writer was last told of it, and whether it was gone.
    FileOnDisk mFileOnDiskTold;
    bool mFileGoneTold = false;
    bool mNoticing = false;
    bool mSaving = false;
    int mChangeCount;
    bool mClosed;
};
