#pragma once

#include "OMNSDocument.h"
#include "OVAbstractSingleton.h"

#include <QObject>

class QFileDialog;

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Keeps the open documents and opens, creates and closes them: the open and
// save panels, the types files open as, and the list the untitled names are
// made unique against. The application installs the one instance; it owns
// the documents.
class OMDocumentController : public OVAbstractSingleton<OMDocumentController>
{
public:
    // What the user chose in a save panel.
    struct SaveChoice
    {
        std::string mPath;
        std::string mType;
    };

    OMDocumentController();
    // Closes every open document.
    ~OMDocumentController() override;

    OMDocumentController(const OMDocumentController&) = delete;
    OMDocumentController& operator=(const OMDocumentController&) = delete;

    // The open documents, oldest first.
    const std::vector<OMNSDocument*>& GetDocuments() const { return mDocumentList; }
    // The display names of the open documents, but the one given.
    std::vector<std::string> GetDisplayNames(const OMNSDocument* except = nullptr) const;
    // Whether the document is in the list (not closed).
    bool IsOpen(const OMNSDocument* document) const;
    // The open document of that file, or null.
    OMNSDocument* FindDocument(const std::string& path) const;

    // Takes the document into the list; an untitled one gets its name.
    OMNSDocument* AddDocument(std::unique_ptr<OMNSDocument> document);
    // Takes the document out of the list. It is deleted later, once the
    // calls on it have returned.
    void RemoveDocument(OMNSDocument& document);
    // Deletes the documents taken out of the list.
    void DeleteClosedDocuments();

    // Opens the file and shows its window; a file that is open already is
    // shown. Null when the file cannot be opened: the user was told why.
    OMNSDocument* OpenDocument(const std::string& path);
    // Asks for files in the open panel and opens them; the last document
    // opened, or null. Asked from a document's window, the panel is its
    // sheet.
    OMNSDocument* OpenDocumentWithPanel();
    // The same, offering only files with one of the extensions (".ovx");
    // every file when there are none.
    OMNSDocument* OpenDocumentWithPanel(const std::vector<std::string>& extensions);
    // A new untitled document from the stationery, shown; null when the
    // stationery cannot be read.
    OMNSDocument* NewDocument();

    // Asks where to save the document. Save and Save As offer the native type
    // only, Export every writable type; the name proposed is the display
    // name with the type's extension, in the folder of the document's file
    // (an untitled one's in the folder last chosen, else home). The panel is
    // a sheet of the document's window.
    std::optional<SaveChoice> RunSavePanel(OMNSDocument& document,
                                           OMNSDocument::SaveOperation operation);

    // The files opened or saved to a new place, the most recent first, each
    // once, at most kMaxRecentDocuments; kept between runs in the file
    // preferences "Recent Document 1" onwards. Linux keeps no such list for
    // the program, so the controller keeps it.
    static constexpr int kMaxRecentDocuments = 60;
    static constexpr const char* kRecentDocumentKeyPrefix = "Recent Document ";
    std::vector<std::string> GetRecentDocumentPaths() const;
    // Moves the file to the front of the list (adding it when new); a file
    // that does not exist is not noted.
    void NoteNewRecentDocument(const std::string& path);
    void ClearRecentDocuments();

    // Runs fn once the current event has been handled; nothing when the
    // controller is gone by then.
    void RunLater(std::function<void()> fn);

    // Whether a file is being opened: its notices may run the event loop
    // while no document is listed yet.
    bool IsOpening() const { return mOpening > 0; }
    // Runs fn later once no file is being opened.
    void RunLaterWhenNotOpening(std::function<void()> fn);
    // Whether the last thing to happen to the list was a file that failed
    // to open (no document opened, made or closed since).
    bool LastOpenFailed() const { return mLastOpenFailed; }

    // Runs a set-up open panel in place of the modal run, answering whether
    // the user confirmed. Empty restores the real run.
    static void SetOpenPanelRunnerForTests(std::function<bool(QFileDialog&)> runner);

private:
    class OpeningScope;

    std::vector<std::unique_ptr<OMNSDocument>> mDocuments;
    std::vector<OMNSDocument*> mDocumentList;
    std::vector<std::unique_ptr<OMNSDocument>> mClosedDocuments;
    // The context of the deferred calls: they die with the controller.
    std::unique_ptr<QObject> mContext;
    int mOpening = 0;
    bool mLastOpenFailed = false;
    std::vector<std::function<void()>> mAfterOpening;
};
