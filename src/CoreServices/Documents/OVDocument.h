#pragma once

#include "OVDocumentSecurity.h"
#include "OVUndoCmdHandler.h"
#include "OVUndoMgr.h"
#include "OVWindowState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OVCommand;
class OVFile;
class OVFileSpec;
class OVIStream;
class OVMessageDispatcher;
class OVOStream;
class OVPlatformDocument;
class OVPrintSpec;
class OVSaveAsFormat;
class OVTextInterface;
class OVWindow;
class OVXMLUserDataCollection;

// Posted, without a sender, each time a document with a platform half is
// marked dirty or clean.
inline const std::string kActiveDocumentWasMarkedDirtyNotification =
    "Active Document Was Marked Dirty";

// The cross-platform base of every document. It is its own undo manager and
// the handler of the Undo and Redo commands. Its platform half
// (OVPlatformDocument) owns it, its window and its link to the platform's
// document machinery, so most window and file operations forward there. A
// document without a platform half (built in memory for a report or an
// import) answers the window queries neutrally and ignores SetDirty; the
// other forwarders need one. Main thread only.
class OVDocument : public OVUndoMgr, public OVUndoCmdHandler
{
public:
    // Command ids every text document answers in GetCommand.
    static constexpr int kSaveCommandId = 5;
    static constexpr int kSaveAsCommandId = 6;

    // The file type of the file SaveToFileSpec creates (the legacy script
    // format's number in the file-type registry).
    static constexpr int kSaveToFileSpecFileType = 5;

    OVDocument();
    // The same, then SetPlatformDocument.
    explicit OVDocument(OVPlatformDocument* platformDocument);
    // Leaves the list of open documents (every entry it has there).
    ~OVDocument() override;

    // The object itself.
    virtual OVDocument* GetDocument();
    // The document body.
    virtual void Read(OVIStream& stream) = 0;
    virtual void Write(OVOStream& stream) = 0;
    virtual int GetPageCount() = 0;
    virtual void SetSecure(bool secure);
    // Redraws every view of the document's window.
    virtual void Refresh();
    // Writes the document into the named file, which is created when missing.
    virtual void SaveToFileSpec(const OVFileSpec& spec);
    // Offers the formats in the save-as dialog of the common dialog factory;
    // true when the user confirmed.
    virtual bool RunSaveAsDialog(const std::vector<OVSaveAsFormat>& formats,
                                 const std::string& name, const std::string& title, bool flag);
    // Replaces the document by its saved state: closes the platform half,
    // then asks the application to open the file again. A document whose
    // file is gone stays open: closing it would lose the only copy.
    virtual void ReloadFromFile();
    // An empty command; the text documents answer their save, save-as and
    // other document commands.
    virtual OVCommand GetCommand(int commandID);
    // The document's file; empty when it has none.
    virtual OVFileSpec GetFileSpec();
    // The null format.
    virtual OVSaveAsFormat GetNativeFormat();
    // Whether the file lies in the online project service's local folder;
    // false without a platform half.
    virtual bool IsCorlanDocument();
    virtual std::vector<OVSaveAsFormat> GetExportFormats();
    virtual std::vector<OVSaveAsFormat> GetSaveAsFormats();
    // The null format.
    virtual OVSaveAsFormat GetExportFormat();

    // The document is its own history.
    OVUndoMgr* GetUndoMgr() override { return this; }

    // Attaches the platform half (not owned: it owns this document), clears
    // the template and new-document flags and the last image size, and adds
    // the document to the list of open documents. The platform half must be
    // there.
    void SetPlatformDocument(OVPlatformDocument* platformDocument);
    OVPlatformDocument* GetPlatformDocument() const { return mPlatformDocument; }

    // Not owned by the setter's caller any more: the document deletes the
    // dispatcher it holds when it goes. The setter does not delete an
    // earlier one.
    OVMessageDispatcher* GetMessageDispatcher() const { return mMessageDispatcher; }
    void SetMessageDispatcher(OVMessageDispatcher* dispatcher) { mMessageDispatcher = dispatcher; }

    // The elements kept for the XML format; never null.
    std::shared_ptr<OVXMLUserDataCollection> GetUserData() const;

    bool IsSecure() const { return mSecurity.IsSecure(); }
    const OVDocumentSecurity& GetSecurity() const { return mSecurity; }
    void SetSecurity(const OVDocumentSecurity& security);

    // True while the document is written as a template.
    bool IsSaveAsTemplate() const { return mSaveAsTemplate; }
    void SetSaveAsTemplate(bool saveAsTemplate) { mSaveAsTemplate = saveAsTemplate; }
    // True for a document that was never attached, or that was read from a
    // template.
    bool IsNewDocument() const { return mNewDocument; }
    void SetNewDocument(bool newDocument) { mNewDocument = newDocument; }
    // The byte size of the last binary read or write of the document.
    std::int32_t GetLastImageSize() const { return mLastImageSize; }
    void SetLastImageSize(std::int32_t size) { mLastImageSize = size; }

    // Whether the document has unsaved changes; needs the platform half.
    bool IsDirty() const;
    // Without a platform half nothing happens; otherwise posts
    // kActiveDocumentWasMarkedDirtyNotification, then records a change
    // (true) or clears the changes (false), which makes the present state
    // the one Undo and Redo find the document clean in again.
    void SetDirty(bool dirty);
    // The window title; needs the platform half.
    std::string GetTitle() const;
    // Whether the text is a title page the document keeps beside its main
    // text; no document but a script's has one.
    virtual bool HoldsTitlePage(const OVTextInterface* text) const;
    void SetTitle(const std::string& title);
    // The title; form 1 cuts it before its last ".".
    std::string GetName(int form) const;
    // The name of the document's file when it exists, else the title.
    std::string GetFileName();
    // Null without a platform half.
    OVWindow* GetWindow() const;
    // Unset (mode 3), empty and invisible without a platform half.
    OVWindowState GetWindowState() const;
    // Nothing without a platform half.
    void SetWindowState(const OVWindowState& state);
    OVPrintSpec GetPrintSpec();

    // Forwarders to the platform half's operations of the same names.
    void Save();
    bool HasFile() const;
    void ClosePlatformDocument();
    void FileWasMoved();
    void BeginAutosave(const std::string& backupName);
    void SaveThroughCommand();
    void EndAutosave();

    // Saves the document as the given file and then deletes the file it had,
    // but only when the save left the new file in place and the old file is
    // a different one that still exists.
    void MoveToFile(OVFile& file);

    bool HasExportFormats();
    // The export formats under the title "Export", named after the document
    // without its extension, with the printing preferences and the page
    // range cleared while the dialog runs.
    bool RunExportDialog();
    // Every save-as format, with the printing preferences and the page range
    // cleared while the dialog runs.
    bool RunSaveAsDialogWithAllFormats();
    // Tells the user the disk is full while saving this document, then
    // throws OVDiskFullException (code 0).
    [[noreturn]] void ReportDiskFull();

    // Every document attached to a platform half and not yet destroyed, in
    // the order of attachment.
    static const std::vector<OVDocument*>& GetOpenDocuments();

protected:
    // Back at the state it was saved in, the document is clean; anywhere
    // else it has changes.
    void UndoneOrRedone() override;

private:
    // The platform half; an internal error when there is none.
    OVPlatformDocument& RequirePlatformDocument() const;
    // Runs the save-as dialog while the printing preferences are put aside.
    bool RunSaveAsDialogWithoutPrintSettings(const std::vector<OVSaveAsFormat>& formats,
                                             const std::string& name, const std::string& title,
                                             bool flag);

    OVPlatformDocument* mPlatformDocument;
    OVDocumentSecurity mSecurity;
    bool mSaveAsTemplate;
    bool mNewDocument;
    std::int32_t mLastImageSize;
    OVMessageDispatcher* mMessageDispatcher;
    std::shared_ptr<OVXMLUserDataCollection> mUserData;
};
