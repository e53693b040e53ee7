#pragma once

#include "OMDocumentFactory.h"

#include <memory>
#include <string>

class OMRTDocument;
class OMSPDocument;
class OVSPDocument;

// The program's document factory: it decides by a file's kind which reader
// applies, makes the script or rich-text document with its window and fills
// it, or tells the user why nothing opens. It also names the stationery new
// documents start from and writes documents in the export types.
class OMOrvaneDocumentFactory : public OMDocumentFactory
{
public:
    // The built-in stationery, below the templates folder.
    static constexpr const char* kStationeryFolder = "Scripts";
    static constexpr const char* kStationeryName = "Screenplay.ovxt";

    // Makes the factory the installed one, once; a second call does nothing.
    static void Install();
    // Removes the installed factory.
    static void Remove();

    // By the kind of the extension: the program's XML and binary documents
    // and templates, the imports (through the import hand-offs), nothing for
    // dictionaries and unknown kinds. A file that is empty, foreign or
    // damaged (a reader that throws) leaves no document: the user is told
    // which file cannot be opened and what is wrong with it, and every
    // other window stays as it was.
    std::unique_ptr<OMDocument> CreateDocument(OMNSDocument& host, const std::string& data,
                                               const std::string& extension,
                                               const std::string& displayName) override;
    std::unique_ptr<OMDocument> NewSPDocument(OMNSDocument& host, bool flag) override;
    std::unique_ptr<OMDocument> NewRTDocument(OMNSDocument& host, bool flag) override;
    // The default template when its file and its folder exist, else the
    // built-in stationery (whether it exists or not).
    std::string GetStationeryURL() override;
    // Through the document's export format of that type, when it has one.
    bool WriteForType(OMDocument& document, const std::string& type, const std::string& fileName,
                      OVMemObject& buffer) override;

    // The document's XML text; "" without a document.
    std::string GetXMLText(OMDocument* document);

    // Loads the built-in stationery into the new script when it is there as
    // an XML template; otherwise the script stays as made.
    static void ApplyDefaultStationery(OVSPDocument& document);
    // Every document window shows the program's menus: the desktop has no
    // menu bar shared by the windows.
    static void InstallMenuBarOf(OMDocument& document);
    // Makes the document's window open as a new window: placed by the window
    // manager (or cascaded), the screen's height, wide enough for the whole
    // page where the screen allows.
    static void ApplyDefaultFrame(OMDocument& document);

private:
    std::unique_ptr<OMDocument> CreateFromKind(OMNSDocument& host, const std::string& data,
                                               int kind, const std::string& displayName);
    // An older binary file (a script or text document) or a secure script;
    // an older one shows the older-format notice before it is read.
    std::unique_ptr<OMDocument> OpenBinary(OMNSDocument& host, const std::string& data, bool legacy,
                                           const std::string& displayName);
    std::unique_ptr<OMDocument> OpenXML(OMNSDocument& host, const std::string& data,
                                        const std::string& displayName);
    std::unique_ptr<OMDocument> ImportConverter(OMNSDocument& host, const std::string& data,
                                                const std::string& displayName);
    std::unique_ptr<OMDocument> ImportText(OMNSDocument& host, const std::string& data, bool rtf,
                                           const std::string& displayName);
    // A new script with its window, set up as a new document.
    std::unique_ptr<OMSPDocument> MakeScript(OMNSDocument& host);
    std::unique_ptr<OMRTDocument> MakeText(OMNSDocument& host);
};
