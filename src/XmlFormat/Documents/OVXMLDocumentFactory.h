#pragma once

#include "OVAbstractSingleton.h"

#include <cstdint>
#include <memory>
#include <string>

class OVDocument;
class OVFile;
class OVXML;
class OVXMLDocument;

// Turns files and strings into XML documents and model documents into XML
// documents that can be saved. Opening never throws: every file that cannot
// be read, does not parse, or is no document of this format gives null, and
// the caller tells the user. Made before main; the caller owns what it makes.
class OVXMLDocumentFactory : public OVAbstractSingleton<OVXMLDocumentFactory>
{
public:
    // Larger files are refused unread.
    static constexpr std::int64_t kLargestDocumentSize = 256 * 1024 * 1024;
    // Readers descend one level per element: deeper documents are refused,
    // so that no file can exhaust the stack.
    static constexpr int kDeepestElement = 256;

    ~OVXMLDocumentFactory() override;

    // The XML document that saves a text document; null for null and for
    // any other kind of document.
    virtual std::unique_ptr<OVXMLDocument> CreateXMLDocument(OVDocument* document);
    virtual std::unique_ptr<OVXMLDocument> OpenFile(const OVFile& file);
    // The document of the checked cursor's "DocumentType"; null for null
    // and for a type this factory makes no document of.
    virtual std::unique_ptr<OVXMLDocument> CreateFromXML(std::shared_ptr<OVXML> xml);
    // Null for an empty text, which is not parsed.
    virtual std::unique_ptr<OVXMLDocument> OpenString(const std::string& text);

    // A cursor on the root of a document of this format, or null.
    std::unique_ptr<OVXML> ParseFile(const OVFile& file) const;
    std::unique_ptr<OVXML> ParseString(const std::string& text) const;

    // "Script" and "Text", spelled exactly.
    static bool IsKnownDocumentType(const std::string& type);

    // Questions about a file or a string, answered from its checked root
    // without building a document. Whatever does not open answers false.
    static bool IsXMLDocumentFile(const OVFile& file);
    static bool IsXMLTemplateFile(const OVFile& file);
    static bool IsScriptXMLFile(const OVFile& file);
    static bool IsTextXMLFile(const OVFile& file);
    static bool IsScriptXMLString(const std::string& text);
    static bool IsTextXMLString(const std::string& text);
};

// Defined beside the static initialiser that installs the factory, so that
// every program asking for the factory also links the initialiser.
template <> OVXMLDocumentFactory* OVAbstractSingleton<OVXMLDocumentFactory>::Instance();
