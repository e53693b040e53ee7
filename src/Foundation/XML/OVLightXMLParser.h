#pragma once

#include "OVLightXML.h"

#include <xercesc/parsers/XercesDOMParser.hpp>

#include <deque>
#include <string>
#include <vector>

// The library's parser with its scanner, checks and error reports, whose
// document events build an OVLightXML tree instead of the library's DOM:
// a document read once through by the readers needs none of the DOM's
// nodes, whose building was most of a parse. The tree holds what the DOM
// parser builds with the reading options of OVXercesXML (adjacent texts
// joined, attributes in the order of the DOM's map), and can leave out the
// whitespace between elements as OVXercesTrimmingParser does. A document
// with a document type is not built here (its declarations can add
// attributes and entities): NeedsLibraryDOM tells the caller to let the
// library build it.
class OVLightXMLParser : public xercesc::XercesDOMParser
{
public:
    using Node = OVLightXML::Node;

    // The nodes are made in the deque, the document node first.
    OVLightXMLParser(std::deque<Node>& nodes, bool dropping, std::vector<std::u16string> keptWhole);
    ~OVLightXMLParser() override;

    // The document node once a parse has begun.
    Node* GetDocument() const { return mDocument; }
    bool NeedsLibraryDOM() const { return mSawDocumentType; }

    void doctypeDecl(const xercesc::DTDElementDecl& elemDecl, const XMLCh* publicId,
                     const XMLCh* systemId, bool hasIntSubset, bool hasExtSubset) override;
    void docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection) override;
    void docComment(const XMLCh* comment) override;
    void docPI(const XMLCh* target, const XMLCh* data) override;
    void endElement(const xercesc::XMLElementDecl& elemDecl, unsigned int urlId, bool isRoot,
                    const XMLCh* elemPrefix) override;
    void endEntityReference(const xercesc::XMLEntityDecl& entDecl) override;
    void ignorableWhitespace(const XMLCh* chars, XMLSize_t length, bool cdataSection) override;
    void resetDocument() override;
    void startDocument() override;
    void startElement(const xercesc::XMLElementDecl& elemDecl, unsigned int urlId,
                      const XMLCh* elemPrefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList, XMLSize_t attrCount,
                      bool isEmpty, bool isRoot) override;
    void startEntityReference(const xercesc::XMLEntityDecl& entDecl) override;

private:
    Node* NewNode(std::uint16_t type, Node* parent);
    // As the DOM parser: characters after a text join it.
    void AddCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection);
    // Hands held whitespace on: it is content after all.
    void Release();
    bool IsKeptWhole(const XMLCh* name) const;

    std::deque<Node>& mNodes;
    Node* mDocument = nullptr;
    Node* mParent = nullptr;
    bool mSawDocumentType = false;
    bool mDropping;
    std::vector<std::u16string> mKeptWhole;
    // Whitespace right after a start tag or a child element, held until the
    // next event tells whether it stands before a tag.
    std::u16string mHeld;
    // The held whitespace came right after the current element's start tag.
    bool mHeldOpens = false;
    // Open elements from the outermost kept one inward; 0 outside.
    int mKeptDepth = 0;
};
