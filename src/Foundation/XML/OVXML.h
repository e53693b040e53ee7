#pragma once

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OVMemObject;
class OVOStream;

// Opaque handle of one node of a cursor's document, for saving a position
// and coming back to it.
using OVXMLNode = void*;

// A cursor over one XML document held in memory. It always stands on one
// node: callers create elements under it, add texts and attributes, move
// between parents, children and siblings, and turn the document into bytes
// or bytes into a document. Names and texts are Mac OS Roman. A cursor is
// used only after CreateDocument or a successful Parse.
class OVXML : private boost::noncopyable
{
public:
    // Node types as the DOM numbers them.
    static constexpr std::uint16_t kElementNode = 1;
    static constexpr std::uint16_t kTextNode = 3;
    static constexpr std::uint16_t kDocumentNode = 9;

    virtual ~OVXML() = default;

    // Replaces any document by an empty one whose root element has the name;
    // the root becomes current.
    virtual void CreateDocument(const std::string& rootName) = 0;
    // Writes the whole document, UTF-8 and indented, into the stream from
    // position 0 in one piece. Throws OVException when the document cannot be
    // written; the stream is then left alone.
    virtual void Serialize(OVOStream& stream) = 0;
    // The same, writing straight into the stream as the text is produced.
    virtual void SerializeToStream(OVOStream& stream) = 0;

    // A new element, last child of the current node, becomes current.
    virtual void CreateChild(const std::string& name) = 0;
    // A text node, last child of the current node; the cursor stays.
    // Characters XML cannot hold are dropped.
    virtual void AddText(const std::string& text) = 0;
    // On an element only; characters XML cannot hold are dropped.
    virtual void SetAttribute(const std::string& name, const std::string& value) = 0;
    virtual void SetIntAttribute(const std::string& name, int value) = 0;
    // The root element's parent is the document node, which has none.
    virtual void GoToParent() = 0;
    virtual bool HasParent() const = 0;
    virtual OVXMLNode GetCurrentNode() const = 0;
    virtual void SetCurrentNode(OVXMLNode node) = 0;
    virtual void RemoveAttribute(const std::string& name) = 0;

    // Reads the bytes as a document, without validation and without loading
    // anything from outside; on success the root element is current. For a
    // fresh cursor.
    virtual bool Parse(const OVMemObject& data) = 0;
    // From the next Parse on, whitespace alone between two tags of which one
    // is a child element's makes no node, except within elements of the kept
    // names: for formats whose elements hold either elements or text.
    virtual void DropSpaceBetweenElements(const std::vector<std::string>& keptWhole) = 0;
    // Checks the bytes against the schema file, printing each problem to
    // standard output; the cursor is not changed.
    virtual bool Validate(const OVMemObject& data, const std::string& schemaPath) = 0;

    // The first child of any type with the name becomes current; the cursor
    // stays when there is none.
    virtual bool GoToChild(const std::string& name) = 0;
    virtual bool GoToFirstChild() = 0;
    // The current node when it has the name, else the nearest following
    // sibling with it, else the nearest preceding one.
    virtual bool FindSibling(const std::string& name) = 0;
    virtual bool GoToNextNamedSibling(const std::string& name) = 0;
    virtual bool GoToNextSibling() = 0;

    virtual bool HasAttribute(const std::string& name) const = 0;
    virtual bool HasPreviousSiblingOfType(std::uint16_t nodeType) const = 0;
    virtual bool HasPreviousSibling(const std::string& name) const = 0;
    // The value of the current node's first text child, "" without one.
    virtual std::string GetText() const = 0;
    // The current node's own value, "" without one.
    virtual std::string GetValue() const = 0;
    // "" when missing or when the current node is no element.
    virtual std::string GetAttribute(const std::string& name) const = 0;
    // -1 when missing or when the value does not begin with a number.
    int GetIntAttribute(const std::string& name) const;
    // Elements of the whole document, the root included.
    virtual int CountElements() const = 0;

    // Depth-first step: the first child, else the next sibling, else the
    // parent's next sibling. After a false answer from that last step the
    // cursor stands on the parent.
    bool GoToNext();
    virtual OVXMLNode GetRootElement() const = 0;

    // A new cursor whose document's root "root" holds a copy of this
    // cursor's current node between two empty texts.
    virtual std::unique_ptr<OVXML> Clone() const = 0;
    // Appends to the current node an empty text, a deep copy of the other
    // cursor's current node and another empty text; nothing when the other
    // cursor is of another kind.
    virtual void Import(const OVXML& other) = 0;

    virtual std::uint16_t GetNodeType() const = 0;
    // "" when the node has no name.
    virtual std::string GetNodeName() const = 0;
};
