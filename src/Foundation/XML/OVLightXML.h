#pragma once

#include "OVXML.h"

#include <deque>
#include <string>
#include <vector>

// An XML cursor over a small document of its own, for building a document to
// write: a save builds tens of thousands of elements, and building and
// writing them in the library's DOM was more than half of a save. Names and
// texts are kept as the UTF-8 they are written as. It writes exactly the
// bytes OVXercesXML writes for the same calls, refuses what its DOM refuses
// with the same exception, and can be read back through the cursor.
class OVLightXML : public OVXML
{
public:
    OVLightXML();
    ~OVLightXML() override;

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
    // Read by the library's scanner straight into this kind's nodes, which
    // hold what the library's DOM would; a failed parse keeps the document.
    bool Parse(const OVMemObject& data) override;
    // As OVXercesXML drops it.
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
    // Copies from a cursor of this kind or an OVXercesXML. A copy of this
    // kind's node keeps its attributes in the order the node writes them.
    void Import(const OVXML& other) override;
    std::uint16_t GetNodeType() const override;
    std::string GetNodeName() const override;

    // The whole document as OVXercesXML writes it; throws OVException
    // without a document.
    std::string Write() const;

    // Node types beyond OVXML's, as the DOM numbers them: kept content
    // copied in may hold them.
    static constexpr std::uint16_t kCDATASectionNode = 4;
    static constexpr std::uint16_t kEntityReferenceNode = 5;
    static constexpr std::uint16_t kProcessingInstructionNode = 7;
    static constexpr std::uint16_t kCommentNode = 8;
    // Only beside the root of a parsed document that declares one.
    static constexpr std::uint16_t kDocumentTypeNode = 10;

    struct Attribute
    {
        std::string mName;
        std::string mValue;
        // Set through the cursor, not copied in: such attributes are written
        // first, in the order set.
        bool mSetHere;
        // Given by a document type's default, not by the element itself: a
        // copy leaves it out, as the library's does.
        bool mDefaulted = false;
    };

    struct Node
    {
        std::uint16_t mType = 0;
        // An element's tag or an instruction's target.
        std::string mName;
        // The text of a text, section or comment; an instruction's data.
        std::string mValue;
        // Those copied in first, then those set here, each in its order.
        std::vector<Attribute> mAttributes;
        Node* mParent = nullptr;
        Node* mFirstChild = nullptr;
        Node* mLastChild = nullptr;
        Node* mNext = nullptr;
        Node* mPrevious = nullptr;
    };

private:
    Node* NewNode(std::uint16_t type, Node* parent);
    void Append(Node* parent, Node* child);
    // The current node as an element, or null.
    Node* GetCurrentElement() const;
    // A deep copy of a node of the library's DOM (a void* to keep its
    // headers out of this one) or of this kind, last child of the parent.
    void CopyForeign(const void* domNode, Node* parent);
    void CopyLight(const Node& node, Node* parent);
    // The document the library's DOM parser builds from the bytes, copied.
    bool CopyParsedByTheLibrary(const OVMemObject& data);

    std::deque<Node> mNodes;
    Node* mDocument;
    Node* mCurrentNode;
    bool mDropsSpace = false;
    std::vector<std::string> mKeptWhole;
};
