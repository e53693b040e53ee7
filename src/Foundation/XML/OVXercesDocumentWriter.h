#pragma once

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include <string>
#include <unordered_map>
#include <vector>

// Writes a DOM document as UTF-8 text, indented two blanks a level. The
// library's own writer puts attributes in name order and indents inside
// text, which would grow kept foreign content by a line at every save; this
// one writes each element's attributes in the order they were set (those it
// was not told about after them, in the document's order) and indents only
// elements that hold elements and no text, whose blank text it drops.
class OVXercesDocumentWriter
{
public:
    using AttributeOrder =
        std::unordered_map<const xercesc::DOMElement*, std::vector<std::u16string>>;

    explicit OVXercesDocumentWriter(const AttributeOrder& order) : mOrder(order) {}

    // The declaration, the document's comments and processing instructions
    // and its element, each on a line.
    std::string Write(const xercesc::DOMDocument& document);

private:
    void WriteNode(const xercesc::DOMNode& node, int depth);
    void WriteElement(const xercesc::DOMElement& element, int depth);
    void WriteAttributes(const xercesc::DOMElement& element);
    void Append(const char16_t* text);
    // Text with the characters markup or line-end handling would change
    // written as references; in attributes also quotes, tabs and line feeds.
    void AppendEscaped(const char16_t* text, bool attribute);

    const AttributeOrder& mOrder;
    std::string mOut;
};
