#pragma once

#include "OVXML.h"
#include "OVXercesDocumentWriter.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/framework/XMLFormatter.hpp>

#include <string>
#include <vector>

namespace XERCES_CPP_NAMESPACE {
class XercesDOMParser;
}

// The XML cursor over a Xerces-C DOM document, which it owns. Made by the
// XML factory, which starts the library first.
class OVXercesXML : public OVXML
{
public:
    OVXercesXML();
    ~OVXercesXML() override;

    void CreateDocument(const std::string& rootName) override;
    void Serialize(OVOStream& stream) override;
    void SerializeToStream(OVOStream& stream) override;
    void CreateChild(const std::string& name) override;
    void AddText(const std::string& text) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void SetIntAttribute(const std::string& name, int value) override;
    void GoToParent() override;
    bool HasParent() const override;
    OVXMLNode GetCurrentNode() const override;
    void SetCurrentNode(OVXMLNode node) override;
    void RemoveAttribute(const std::string& name) override;
    bool Parse(const OVMemObject& data) override;
    void DropSpaceBetweenElements(const std::vector<std::string>& keptWhole) override;
    bool Validate(const OVMemObject& data, const std::string& schemaPath) override;
    bool GoToChild(const std::string& name) override;
    bool GoToFirstChild() override;
    bool FindSibling(const std::string& name) override;
    bool GoToNextNamedSibling(const std::string& name) override;
    bool GoToNextSibling() override;
    bool HasAttribute(const std::string& name) const override;
    bool HasPreviousSiblingOfType(std::uint16_t nodeType) const override;
    bool HasPreviousSibling(const std::string& name) const override;
    std::string GetText() const override;
    std::string GetValue() const override;
    std::string GetAttribute(const std::string& name) const override;
    int CountElements() const override;
    OVXMLNode GetRootElement() const override;
    std::unique_ptr<OVXML> Clone() const override;
    void Import(const OVXML& other) override;
    std::uint16_t GetNodeType() const override;
    std::string GetNodeName() const override;

    // Runs the parser over the bytes with the options and checks of Parse:
    // no validation, nothing loaded from outside, entity expansion bounded.
    // False when the parser stopped or reported an error.
    static bool RunReadingParser(xercesc::XercesDOMParser& parser, const OVMemObject& data);

private:
    // Serialises the document into the target; throws when the writer had
    // to stop.
    void WriteDocument(xercesc::XMLFormatTarget& target) const;
    void DeleteDocument();
    // The current node as an element, or null.
    xercesc::DOMElement* GetCurrentElement() const;
    // Moves to a child of the current node, remembering where it came from.
    void EnterChild(xercesc::DOMNode* child);

    xercesc::DOMDocument* mDocument;
    xercesc::DOMImplementation* mImplementation;
    xercesc::DOMNode* mCurrentNode;
    // The nodes the cursor stepped down from to reach the current node's
    // level, nearest last: the library's parent look-up costs a type check
    // per call, and readers step up once for every element they visit.
    // Nodes are never moved or removed, so a remembered parent stays right;
    // above the remembered ones the library is asked.
    std::vector<xercesc::DOMNode*> mAncestors;
    // What DropSpaceBetweenElements asked for, the names as the library
    // has them.
    bool mDropsSpace = false;
    std::vector<std::u16string> mKeptWhole;
    // The attributes set on each element, in the order they were set.
    OVXercesDocumentWriter::AttributeOrder mAttributeOrder;
};
