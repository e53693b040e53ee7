/*
 * Turns scanner events into linked nodes while the document is being read. An open element becomes
 * the insertion point, so later events append below it until its end event moves back to the
 * parent. With dropping on, a blank run whose fate is undecided waits in a buffer, and the next
 * event either discards it or puts it into the tree ahead of its own node. Once a document type is
 * seen, the content handlers stop adding nodes and the partial tree is not meant for use.
 */
#include "OVLightXMLParser.h"

#include "XMLTextConversion.h"

#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/framework/XMLElementDecl.hpp>
#include <xercesc/util/XMLString.hpp>

#include <algorithm>
#include <utility>

namespace {

// An empty run counts as blank, and a no-break space does not.
bool IsBlank(const XMLCh* chars, XMLSize_t length)
{
    return std::all_of(chars, chars + length,
                       [](XMLCh c) { return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r'; });
}

} // namespace

OVLightXMLParser::OVLightXMLParser(std::deque<Node>& nodes, bool dropping,
                                   std::vector<std::u16string> keptWhole)
    : mNodes(nodes), mDropping(dropping), mKeptWhole(std::move(keptWhole))
{}

OVLightXMLParser::~OVLightXMLParser() = default;

// Nodes link to each other by raw pointer, which works because a deque never moves its elements
// when it grows at the end; a vector would leave the links dangling.
OVLightXMLParser::Node* OVLightXMLParser::NewNode(std::uint16_t type, Node* parent)
{
    Node& node = mNodes.emplace_back();
    node.mType = type;
    if (parent) {
        node.mParent = parent;
        // Must be read before the parent's last child is replaced below.
        node.mPrevious = parent->mLastChild;
        if (parent->mLastChild)
            parent->mLastChild->mNext = &node;
        else
            parent->mFirstChild = &node;
        parent->mLastChild = &node;
    }
    return &node;
}

// A CDATA section gets a node of its own and ends the run: "a", "b", then a section "c", then "d"
// gives the text "ab", the section and a new text "d".
void OVLightXMLParser::AddCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection)
{
    Node* last = mParent->mLastChild;
    if (cdataSection || last == nullptr || last->mType != OVXML::kTextNode)
        last = NewNode(cdataSection ? OVLightXML::kCDATASectionNode : OVXML::kTextNode, mParent);
    AppendXMLTextAsUTF8(last->mValue, chars, length);
}

// Goes to AddCharacters directly, since docCharacters would find the run blank and hold it again.
void OVLightXMLParser::Release()
{
    if (mHeld.empty())
        return;
    std::u16string held;
    held.swap(mHeld);
    AddCharacters(held.data(), held.size(), false);
}

// Compares the full name, prefix included and case-sensitive.
bool OVLightXMLParser::IsKeptWhole(const XMLCh* name) const
{
    return std::any_of(mKeptWhole.begin(), mKeptWhole.end(), [name](const std::u16string& kept) {
        return xercesc::XMLString::equals(name, kept.c_str());
    });
}

void OVLightXMLParser::doctypeDecl(const xercesc::DTDElementDecl& elemDecl, const XMLCh* publicId,
                                   const XMLCh* systemId, bool hasIntSubset, bool hasExtSubset)
{
    mSawDocumentType = true;
    // Other declaration events are not overridden here and reach the base class, so it has to know
    // the document type too.
    XercesDOMParser::doctypeDecl(elemDecl, publicId, systemId, hasIntSubset, hasExtSubset);
}

void OVLightXMLParser::docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection)
{
    if (mSawDocumentType)
        return;
    if (mDropping && !cdataSection && mKeptDepth == 0 && IsBlank(chars, length)) {
        // The scanner may deliver one run in pieces; nothing was added to the tree since the
        // first, so its decision still holds.
        if (!mHeld.empty()) {
            mHeld.append(chars, length);
            return;
        }
        const Node* last = mParent->mLastChild;
        const bool opens = mParent->mType == OVXML::kElementNode && last == nullptr;
        // Blanks after a text, comment or instruction are not held but added at once.
        if (opens || (last && last->mType == OVXML::kElementNode)) {
            mHeldOpens = opens;
            mHeld.assign(chars, length);
            return;
        }
    }
    // Held blanks come first: " " followed by "x" becomes the single text " x".
    Release();
    AddCharacters(chars, length, cdataSection);
}

void OVLightXMLParser::docComment(const XMLCh* comment)
{
    if (mSawDocumentType)
        return;
    Release();
    NewNode(OVLightXML::kCommentNode, mParent)->mValue = XMLTextToUTF8(comment);
}

void OVLightXMLParser::docPI(const XMLCh* target, const XMLCh* data)
{
    if (mSawDocumentType)
        return;
    Release();
    Node* instruction = NewNode(OVLightXML::kProcessingInstructionNode, mParent);
    instruction->mName = XMLTextToUTF8(target);
    instruction->mValue = XMLTextToUTF8(data);
}

void OVLightXMLParser::endElement(const xercesc::XMLElementDecl&, unsigned int, bool, const XMLCh*)
{
    if (mSawDocumentType)
        return;
    // Whitespace alone between the start and the end tag is the element's
    // text; after its last child it goes.
    if (mHeldOpens)
        Release();
    // For "<a> <b/> </a>" the second blank is dropped here, the first when b started.
    mHeld.clear();
    if (mKeptDepth > 0)
        --mKeptDepth;
    // The document node has no parent, so the insertion point never becomes null.
    if (mParent->mParent)
        mParent = mParent->mParent;
}

void OVLightXMLParser::endEntityReference(const xercesc::XMLEntityDecl&)
{
    // Entities other than the five predefined ones are declared in a
    // document type, which this parser leaves to the library.
}

void OVLightXMLParser::ignorableWhitespace(const XMLCh* chars, XMLSize_t length, bool)
{
    // Reported only under a document type's content model.
    if (mSawDocumentType || mParent->mType != OVXML::kElementNode)
        return;
    Release();
    AddCharacters(chars, length, false);
}

// Clears the parse state only; the deque keeps whatever nodes it already has.
void OVLightXMLParser::resetDocument()
{
    XercesDOMParser::resetDocument();
    mDocument = nullptr;
    mParent = nullptr;
    mSawDocumentType = false;
    mHeld.clear();
    mHeldOpens = false;
    mKeptDepth = 0;
}

void OVLightXMLParser::startDocument()
{
    XercesDOMParser::startDocument();
    // The handlers use mParent unchecked, so this must run before any content event.
    mDocument = NewNode(OVXML::kDocumentNode, nullptr);
    mParent = mDocument;
}

void OVLightXMLParser::startElement(const xercesc::XMLElementDecl& elemDecl, unsigned int,
                                    const XMLCh*,
                                    const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                                    XMLSize_t attrCount, bool isEmpty, bool)
{
    if (mSawDocumentType)
        return;
    // Whitespace between the parent's start tag or a child element and this
    // one's start tag.
    mHeld.clear();
    const XMLCh* name = elemDecl.getFullName();
    // With "p" kept, "<p><b> </b></p>" counts 1, 2, 1, 0, so the blank inside b stays. An element
    // reported as empty is not counted, as it never becomes the parent.
    if (mDropping && !isEmpty && (mKeptDepth > 0 || IsKeptWhole(name)))
        ++mKeptDepth;
    Node* element = NewNode(OVXML::kElementNode, mParent);
    element->mName = XMLTextToUTF8(name);
    if (attrCount > 0) {
        // The DOM's map keeps its attributes sorted by name, in UTF-16
        // units; the scanner refuses a name given twice.
        std::vector<const xercesc::XMLAttr*> sorted;
        sorted.reserve(attrCount);
        // The scanner reuses its list, which can be longer than this element's attributes; only
        // the first attrCount entries belong to it.
        for (XMLSize_t i = 0; i < attrCount; ++i)
            sorted.push_back(attrList.elementAt(i));
        std::sort(sorted.begin(), sorted.end(),
                  [](const xercesc::XMLAttr* a, const xercesc::XMLAttr* b) {
                      return xercesc::XMLString::compareString(a->getName(), b->getName()) < 0;
                  });
        element->mAttributes.reserve(attrCount);
        for (const xercesc::XMLAttr* attribute : sorted)
            element->mAttributes.push_back({XMLTextToUTF8(attribute->getName()),
                                            XMLTextToUTF8(attribute->getValue()), false, false});
    }
    if (!isEmpty)
        mParent = element;
}

void OVLightXMLParser::startEntityReference(const xercesc::XMLEntityDecl&)
{
    // See endEntityReference.
}
