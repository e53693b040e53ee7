#pragma once

#include "OVPlatformDocument.h"

#include <cstdint>
#include <memory>
#include <string>

class LPrintSpec;
class OMDocumentHost;
class OMDocumentProxy;
class OMFile;
class OMWindow;

// The desktop platform half of a document. It belongs to the document
// controller's document (its OMDocumentHost), which tracks the changes, knows
// the file and runs the save panels; it owns the document's window and its
// print settings. The script and text documents derive from it and supply
// the writing of the file, the XML text and the file type.
class OMDocument : public OVPlatformDocument
{
public:
    // A document of its own, bound to no host; it may be replaced by the
    // next document opened.
    OMDocument();
    // Bound to the host. When the front document is an untouched untitled
    // one (replaceable, not dirty, no file), it is closed: the document being
    // opened takes its place (unless something holds it open).
    explicit OMDocument(OMDocumentHost* host);
    // Deletes the window, then (in the base) the cross-platform document.
    ~OMDocument() override;

    // Every view of the window is repainted.
    void Invalidate() override;
    void SetDirty(bool dirty) override;
    bool IsDirty() const override;
    // The window title; empty without a window.
    std::string GetTitle() const override;
    // Nothing without a window.
    void SetTitle(const std::string& title) override;
    void Save() override;
    OVWindow* GetWindow() const override;
    // The window's state; the unset state without a window.
    OVWindowState GetWindowState() const override;
    void SetWindowState(const OVWindowState& state) override;
    // Saves in the native type to the file's normalised path, as Save As.
    void SaveAs(const OVFile& file) override;
    bool HasFile() const override;
    // The document's print record over its print information: one for the
    // document's life, so that what a print run stores in it (the page
    // range) is there for the next run.
    OVPrintSpec GetPrintSpec() override;
    // The host's file; empty without one.
    OVFileSpec GetFileSpec() const override;
    // Closes the host's document, which deletes this object.
    void Close() override;
    // The host's save panel.
    void SaveAsWithPanel() override;

    // The window as the desktop window class.
    virtual OMWindow* GetMacWindow() const;
    // Shows the window; nothing without one.
    virtual void ShowWindow();
    // The host's Print command. Nothing here; the script and text documents
    // print there.
    virtual void PrintDocument();
    // The host's Save as PDF command. Nothing here; the script and text
    // documents write their PDF there.
    virtual void SaveDocumentAsPDF();
    // Writes the document into a temporary file in the target's folder, makes
    // sure it reached the disk, then renames it over the target, so that a
    // failure at any step leaves the target as it was. The temporary name is
    // hidden: the target's with a number before its extension, then the
    // saving process's id and ".saving"; what saves of processes killed
    // half-way left for the same target goes first. Answers 0, or the
    // error number of the step that failed (-120 when the folder is
    // missing). Throws std::domain_error "Unique File Overrun" when 1000
    // candidate names are taken; an exception from the writing passes on,
    // with the temporary file removed.
    virtual int SaveSafely(const OVFileSpec& target);
    // The document as XML text.
    virtual std::string GetXMLText() = 0;
    // A backup copy of the document named after the file name. Nothing here.
    virtual void WriteBackup(const std::string& fileName);
    // Offers to save a copy named with today's date. Nothing here.
    virtual void SaveDatedCopy();
    // The file-type number of the document's files.
    virtual int GetFileTypeCode() = 0;
    // Whether the file opens as a template. False here.
    virtual bool IsTemplateFile(const OVFile& file);
    // After the host produced the native data of a save.
    virtual void AfterNativeWrite();
    // After the host opened the document from the path.
    virtual void FileOpened(const std::string& path);
    // After a save that is not a save-to, with the new file's name.
    virtual void FileSaved(const std::string& fileName);
    // After a save that is not a save-to failed to write the file of that
    // name. Nothing here.
    virtual void SaveFailed(const std::string& fileName);

    OMDocumentHost* GetHost() const { return mHost; }
    // The document's print session, page format, settings and paper.
    LPrintSpec& GetPrintInformation() const { return *mPrintInfo; }
    // The host's display name; empty without a host.
    std::string GetDisplayName() const;
    std::shared_ptr<OMFile> GetFile() const { return mFile; }
    // Replaces the held file by the one at the path.
    void SetFile(const std::string& path);
    std::string GetXMLTextOf() { return GetXMLText(); }

    // What the application shell sees of this document; null when the shell
    // installed no maker.
    OMDocumentProxy* GetProxy() const { return mProxy; }

    // While an autosave runs, between its bracket's two calls.
    void BeginAutosave(const std::string& backupName) override;
    void EndAutosave() override;
    // Whether a save that failed now is told: always, except an autosave
    // failing again after one already told and none saved since, so that
    // a disk that stays full does not stop the writer at every interval.
    bool TellsSaveFailure();
    // A save worked: the next failure is told again.
    void SaveSucceeded() { mAutosaveFailureTold = false; }

    bool IsReplaceable() const { return mReplaceable; }
    void SetReplaceable(bool replaceable) { mReplaceable = replaceable; }

    // The document whose window is the application's active window, or null.
    static OMDocument* GetFrontDocument();
    // The replaceable flag that documents bound to a host take (false until
    // the application says otherwise).
    static bool AreNewDocumentsReplaceable();
    static void SetNewDocumentsReplaceable(bool replaceable);

    // The first number of the temporary names of SaveSafely, fixed for the
    // process on first use.
    static std::uint32_t GetTemporaryNameSeed();
    static constexpr int kTemporaryNameAttempts = 1000;

protected:
    // Takes ownership of the window; one held before is deleted.
    void SetWindow(OMWindow* window);

private:
    // Creates the first free temporary file for the target in its folder;
    // the path, or "" with the error number set.
    static std::string CreateTemporaryFile(const std::string& folder, const std::string& name,
                                           int& error);

    OMDocumentHost* mHost;
    OMWindow* mWindow;
    std::unique_ptr<LPrintSpec> mPrintInfo;
    // Made on first use; goes before the print information it reads.
    std::unique_ptr<OVPrintSpec> mPrintSpec;
    std::shared_ptr<OMFile> mFile;
    bool mReplaceable;
    bool mAutosaving = false;
    bool mAutosaveFailureTold = false;
    // Made with the document, closed when it goes.
    OMDocumentProxy* mProxy = nullptr;
};
