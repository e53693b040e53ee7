#pragma once

#include "OVWindowState.h"

#include <string>

class OVDocument;
class OVFile;
class OVFileSpec;
class OVPrintSpec;
class OVWindow;

// The platform half of a document: its window, its dirty mark, its title, its
// file and the save and close operations of the platform's document
// machinery. It owns the cross-platform document and deletes it when it goes.
// The desktop document (OMDocument) and the null platform of headless
// documents (OVNullPlatformDocument) implement it. Main thread only.
class OVPlatformDocument
{
public:
    OVPlatformDocument();
    // Takes the document; attaching it is the caller's step
    // (OVDocument::SetPlatformDocument).
    explicit OVPlatformDocument(OVDocument* document);
    // Deletes the document.
    virtual ~OVPlatformDocument();

    OVPlatformDocument(const OVPlatformDocument&) = delete;
    OVPlatformDocument& operator=(const OVPlatformDocument&) = delete;

    OVDocument* GetDocument() const { return mDocument; }
    // Takes the document; one held before is not deleted.
    void SetDocument(OVDocument* document) { mDocument = document; }

    // Marks every view of the window for redisplay.
    virtual void Invalidate() = 0;
    // True records a change, false clears the changes.
    virtual void SetDirty(bool dirty) = 0;
    virtual bool IsDirty() const = 0;
    // The window title; empty while there is no window.
    virtual std::string GetTitle() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Around one autosave of the document: the status line and the backup
    // taken under the given name. Nothing in the base.
    virtual void ShowStatusMessage(const std::string& message);
    virtual void ClearStatusMessage();
    virtual void BeginAutosave(const std::string& backupName);
    virtual void EndAutosave();
    // Saves as the user's Save command does (asking for a file when there is
    // none yet).
    virtual void Save() = 0;
    // Runs the document's save command (OVDocument::kSaveCommandId), which for
    // a document bound to an online project also updates the project's copy;
    // nothing without a document or without such a command.
    virtual void AutoSave();
    virtual OVWindow* GetWindow() const = 0;
    // The window's state; unset (mode 3), empty and invisible without one.
    virtual OVWindowState GetWindowState() const = 0;
    // Applies the state to the window; nothing without one.
    virtual void SetWindowState(const OVWindowState& state) = 0;
    // Saves the document to the file in the native format, as Save As does.
    virtual void SaveAs(const OVFile& file) = 0;
    // Writes the document into the file.
    virtual void SaveToFile(const OVFile& file) = 0;
    virtual bool HasFile() const = 0;
    // Called with a file just written as the document's own. Nothing in the
    // base.
    virtual void NoteSavedFile(const OVFileSpec& spec);
    // A new print record over the document's print settings.
    virtual OVPrintSpec GetPrintSpec() = 0;
    // The document's file; empty when it has none.
    virtual OVFileSpec GetFileSpec() const = 0;
    virtual void Close() = 0;
    // After the online project service moved or added the document's file.
    // Nothing in the base.
    virtual void FileWasMoved();
    virtual void ProjectAdded();
    // Whether the document's file belongs to an online project: it exists,
    // its recorded project file id is not "0", and it lies in the online
    // project service's local folder. False without a document.
    virtual bool IsOnlineProjectFile() const;
    // Save As with the platform's save panel.
    virtual void SaveAsWithPanel() = 0;

    // The same operations under the names the document base uses.
    void Refresh() { Invalidate(); }
    void SaveThroughCommand() { AutoSave(); }
    void WriteToFile(const OVFile& file) { SaveToFile(file); }
    void ClosePlatformDocument() { Close(); }
    void ShowSaveAsPanel() { SaveAsWithPanel(); }
    bool IsCorlanDocument() const { return IsOnlineProjectFile(); }

    // False while an OVDocClosePreventer stands for the document.
    bool IsDocumentCloseAllowed() const;

private:
    OVDocument* mDocument;
};
