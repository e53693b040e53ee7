#pragma once

#include "OVSaveAsFormat.h"

#include <memory>
#include <string>

class OVFile;
class OVQuireDocument;

// How the text documents reach their XML format, which lives in a layer
// above the model: the format installs its road at start-up and the
// documents take it from here. Without a road a document opens no XML
// (the open answers failure) and saves none (the save throws).
class OVXMLDocumentRoad
{
public:
    // One parsed and checked XML document on its way into a model document
    // (the format's OVXMLDocument).
    class XMLDocument
    {
    public:
        XMLDocument() = default;
        virtual ~XMLDocument();

        XMLDocument(const XMLDocument&) = delete;
        XMLDocument& operator=(const XMLDocument&) = delete;

        // The root's "Version".
        virtual int GetVersion() = 0;
        // OVXMLDocument::GetWrittenVersion: the "Version" the program writes.
        virtual int GetWrittenVersion() const = 0;
        // The root said "Template" "Yes".
        virtual bool IsTemplate() const = 0;
        // Reads every section into the document under a progress display
        // captioned with the name, sets its opened-from-template flag and
        // posts "Stop Progress" at the end. A section reader's exception
        // passes.
        virtual void ReadDocument(OVQuireDocument* document, const std::string& name) = 0;
    };

    OVXMLDocumentRoad() = default;
    virtual ~OVXMLDocumentRoad();

    OVXMLDocumentRoad(const OVXMLDocumentRoad&) = delete;
    OVXMLDocumentRoad& operator=(const OVXMLDocumentRoad&) = delete;

    // OVXMLDocumentFactory::OpenFile: the document in the file; null when
    // the file cannot be read, does not parse or is not one of the
    // program's documents. Never throws.
    virtual std::unique_ptr<XMLDocument> OpenFile(const OVFile& file) = 0;
    // OVXMLDocumentFactory::OpenString: the same for a text; null for "".
    virtual std::unique_ptr<XMLDocument> OpenString(const std::string& text) = 0;
    // The whole XML text of the document, as OVXMLDocumentFactory's
    // CreateXMLDocument and OVXMLDocument::WriteToString build it (root,
    // WriteBody, which posts "document is being saved", then Serialize).
    // Throws when any step fails; never answers a text that is not the
    // whole document.
    virtual std::string WriteToString(OVQuireDocument& document) = 0;
    // A new OVXMLFormat, the save-as format of the XML documents.
    virtual OVSaveAsFormat CreateFormat() const = 0;

    // Takes the road; null removes the one installed.
    static void Install(std::unique_ptr<OVXMLDocumentRoad> road);
    // Null while none is installed.
    static OVXMLDocumentRoad* Get();
};
