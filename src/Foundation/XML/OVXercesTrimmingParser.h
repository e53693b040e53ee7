#pragma once

#include <xercesc/parsers/XercesDOMParser.hpp>

#include <string>
#include <vector>

// The library's DOM parser that can leave out text of whitespace alone
// standing between two tags of which one is a child element's, the
// indentation of a written document, which would otherwise be a node of its
// own for every element. Whitespace that is all of an element's text, next
// to other text, a comment or an instruction, in a CDATA section, and
// everything within elements of the kept names stays.
class OVXercesTrimmingParser : public xercesc::XercesDOMParser
{
public:
    // Without dropping the parser builds what the library's own builds.
    OVXercesTrimmingParser(bool dropping, std::vector<std::u16string> keptWhole);
    ~OVXercesTrimmingParser() override;

    void docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection) override;
    void docComment(const XMLCh* comment) override;
    void docPI(const XMLCh* target, const XMLCh* data) override;
    void endDocument() override;
    void endElement(const xercesc::XMLElementDecl& elemDecl, unsigned int urlId, bool isRoot,
                    const XMLCh* elemPrefix) override;
    void endEntityReference(const xercesc::XMLEntityDecl& entDecl) override;
    void ignorableWhitespace(const XMLCh* chars, XMLSize_t length, bool cdataSection) override;
    void resetDocument() override;
    void startElement(const xercesc::XMLElementDecl& elemDecl, unsigned int urlId,
                      const XMLCh* elemPrefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList, XMLSize_t attrCount,
                      bool isEmpty, bool isRoot) override;
    void startEntityReference(const xercesc::XMLEntityDecl& entDecl) override;

private:
    // Whether the last node made is an element that ended in the current
    // one: what comes now follows a child element.
    bool FollowsChildElement();
    // Whether nothing was made yet in the current element.
    bool OpensElementContent();
    // Hands held whitespace to the library: it is content after all.
    void Release();
    bool IsKeptWhole(const XMLCh* name) const;

    bool mDropping;
    std::vector<std::u16string> mKeptWhole;
    // Whitespace after a child element, held until the next event tells
    // whether it stands before a tag.
    std::u16string mHeld;
    // The held whitespace came right after the current element's start tag.
    bool mHeldOpens = false;
    // Open elements from the outermost kept one inward; 0 outside.
    int mKeptDepth = 0;
    // The library ends an empty element inside its start.
    bool mStartingEmpty = false;
};
