#pragma once

#include "OMDocument.h"
#include "OVObserver.h"

#include <string>

class OMDocumentHost;
class OMDocumentWindow;
class OVQuireDocument;

// The desktop half shared by the script and rich-text documents: it saves
// the cross-platform document in its XML form, through a temporary file
// that replaces the target only once it is whole, and backs the document up
// after every save to a file, failed or not. Its subclasses make the
// cross-platform document and the window.
class OMQuireDocument : public OMDocument, public OVObserver
{
public:
    // A document of its own, bound to no host and without a window.
    OMQuireDocument();
    explicit OMQuireDocument(OMDocumentHost* host);
    // Posts "document window deactivated" (the document window as sender,
    // or none), then takes back the registrations of the cross-platform
    // document and of this object.
    ~OMQuireDocument() override;

    // Writes the cross-platform document's XML form into the file.
    void SaveToFile(const OVFile& file) override;
    // Posts "document window deactivated" as the destructor does, then
    // closes the host's document (which deletes this object).
    void Close() override;
    void PrintDocument() override;
    void SaveDocumentAsPDF() override;
    // The temporary-file save of the base, then the backup under the
    // target's name, also when the save failed or threw. A complete save to
    // the document's own file leaves the document clean.
    int SaveSafely(const OVFileSpec& target) override;
    // The whole XML text of the document. Throws when there is no document
    // or no XML format, when building fails and when the text is empty: a
    // save never writes less than the whole document.
    std::string GetXMLText() override;
    // A backup named after the file when backups are on.
    void WriteBackup(const std::string& fileName) override;
    void SaveDatedCopy() override;
    // The file opens as one of the program's XML documents and says it is a
    // template.
    bool IsTemplateFile(const OVFile& file) override;
    // The host's save wrote the document's file: it is backed up.
    void FileSaved(const std::string& fileName) override;
    // The host's save of the document's file failed: the backup keeps what
    // the file could not.
    void SaveFailed(const std::string& fileName) override;

    // Nothing observed changes anything here.
    void Notify(const OVNotification& notification) override;

    // The cross-platform document; null when there is none or it is no text
    // document.
    virtual OVQuireDocument* GetQuireDocument() const;
    // The text's page view set up again and its surface redrawn.
    virtual void RefreshDisplay();
    // Redraws the active text pane; nothing here.
    virtual void RefreshActivePane();

    // The window as a document window, or null.
    OMDocumentWindow* GetDocumentWindow() const;

private:
    void PostWindowDeactivated();
};
