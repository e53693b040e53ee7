/*
 * Implements the cursor on a Xerces DOM document that the object owns and releases. Moves downward
 * go through EnterChild, which stacks the nodes passed in mAncestors; GoToParent pops them and
 * turns to the DOM's parent links only when the stack is empty. While it is not empty, its top is
 * the parent of mCurrentNode. SetAttribute records the order of new attributes in mAttributeOrder,
 * which WriteDocument hands to the document writer. Parse builds a new document in a separate
 * parser and takes it over only after success.
 */
#include "OVXercesXML.h"

#include "OVException.h"
#include "OVMacRoman.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVStreamFormatTarget.h"
#include "OVXMLLoggingErrorHandler.h"
#include "OVXMLParseErrorHandler.h"
#include "OVXercesDocumentWriter.h"
#include "OVXercesTrimmingParser.h"
#include "XMLTextConversion.h"

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>

namespace {

// The name the parser gives to bytes read from memory.
constexpr XMLCh kMemoryBufferID[] = u"OVXMLStream";
// Our documents use no entities; a bound keeps a hostile one from growing
// without end.
constexpr XMLSize_t kEntityExpansionLimit = 1000;

// Names are converted but not cleaned, unlike texts and values: the library refuses an unfit name
// for a new element or attribute by throwing a DOMException.
std::u16string ToXMLName(const std::string& name)
{
    return MacRomanToXMLText(name);
}

std::u16string ToCleanXMLText(const std::string& text)
{
    return CleanXMLText(MacRomanToXMLText(text));
}

// A name asked of a document, as the library takes it. The readers ask a
// name for every attribute and element they look at, and the names are
// short: they are converted on the stack, as MacRomanToXMLText would.
class StXMLName
{
public:
    explicit StXMLName(const std::string& name)
    {
        // The array needs room for the closing zero: 63 characters still fit, 64 go to the heap
        // string.
        if (name.size() >= kShortLength) {
            mLong = MacRomanToXMLText(name);
            mText = mLong.c_str();
            return;
        }
        for (std::size_t i = 0; i < name.size(); ++i) {
            const auto c = static_cast<unsigned char>(name[i]);
            // ASCII is the same in both character sets; the upper half goes through the table.
            // Each byte gives one UTF-16 unit, so the length does not change.
            mShort[i] = static_cast<char16_t>(c < 0x80 ? c : OVMacRoman::ToUnicode(c));
        }
        mShort[name.size()] = u'\0';
        mText = mShort;
    }
    // mText may point into the object's own array, so a copy would point into the original.
    StXMLName(const StXMLName&) = delete;
    StXMLName& operator=(const StXMLName&) = delete;

    const XMLCh* c_str() const { return mText; }

private:
    static constexpr std::size_t kShortLength = 64;
    char16_t mShort[kShortLength];
    std::u16string mLong;
    const XMLCh* mText;
};

// Text nodes are named "#text" in the DOM, so a search for an element's name passes over them.
bool HasName(const xercesc::DOMNode* node, const StXMLName& name)
{
    return xercesc::XMLString::equals(node->getNodeName(), name.c_str());
}

// Parses the source; false when the parser gave up by throwing, as it does
// for some damaged documents (a version in the declaration that its DOM
// refuses) instead of reporting an error.
bool RunParser(xercesc::XercesDOMParser& parser, const xercesc::InputSource& source)
{
    // The library's three exception families count as a failed parse; anything else goes on to the
    // caller.
    try {
        parser.parse(source);
        return true;
    } catch (const xercesc::XMLException&) {
    } catch (const xercesc::DOMException&) {
    } catch (const xercesc::SAXException&) {
    }
    return false;
}

// Lets the parser open the schema being checked against and nothing else:
// no document type, no external entity, no other schema.
class StSchemaOnlyResolver : public xercesc::XMLEntityResolver
{
public:
    // Only the pointer is kept, so the location string must outlive the resolver.
    explicit StSchemaOnlyResolver(const XMLCh* schemaLocation) : mSchemaLocation(schemaLocation) {}

    xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* resource) override
    {
        // The parser takes ownership of the returned source. Null means not resolved, and because
        // Validate also turns the default resolution off, nothing is opened then.
        if (resource->getResourceIdentifierType() ==
                xercesc::XMLResourceIdentifier::SchemaGrammar &&
            xercesc::XMLString::equals(resource->getSystemId(), mSchemaLocation))
            return new xercesc::LocalFileInputSource(mSchemaLocation);
        return nullptr;
    }

private:
    const XMLCh* mSchemaLocation;
};

} // namespace

// The implementation object belongs to the library and is not released here; the library must be
// started before a cursor is made.
OVXercesXML::OVXercesXML()
    : mDocument(nullptr),
      mImplementation(xercesc::DOMImplementationRegistry::getDOMImplementation(u"Core")),
      mCurrentNode(nullptr)
{}

OVXercesXML::~OVXercesXML()
{
    DeleteDocument();
}

// The current node, the stack and the keys of the order map all point into the document, so they
// go with it. A stale key could otherwise match an element of the next document that happens to
// get the same address. Does no harm without a document.
void OVXercesXML::DeleteDocument()
{
    mCurrentNode = nullptr;
    mAncestors.clear();
    mAttributeOrder.clear();
    if (mDocument) {
        mDocument->release();
        mDocument = nullptr;
    }
}

void OVXercesXML::CreateDocument(const std::string& rootName)
{
    // The old document goes first, so when the library refuses the root name the cursor is left
    // with none.
    DeleteDocument();
    mDocument = mImplementation->createDocument(nullptr, ToXMLName(rootName).c_str(), nullptr);
    mCurrentNode = mDocument->getDocumentElement();
}

void OVXercesXML::WriteDocument(xercesc::XMLFormatTarget& target) const
{
    if (mDocument == nullptr)
        throw OVException("Error saving file", 0);
    // The whole text is built in memory before the target gets its first byte.
    const std::string text = OVXercesDocumentWriter(mAttributeOrder).Write(*mDocument);
    target.writeChars(reinterpret_cast<const XMLByte*>(text.data()),
                      static_cast<XMLSize_t>(text.size()), nullptr);
    target.flush();
}

void OVXercesXML::Serialize(OVOStream& stream)
{
    // The buffer starts at this size and grows as needed. The stream is not touched until
    // WriteDocument has returned, which is why a throw leaves it as it was.
    xercesc::MemBufFormatTarget buffer(1023);
    WriteDocument(buffer);
    stream.SetPosition(0);
    // The plain byte writer: the document text is what the store holds,
    // also under a keyed stream that refuses raw bytes from its callers.
    stream.OVOStream::WriteBytes(buffer.getRawBuffer(), static_cast<std::int32_t>(buffer.getLen()));
}

void OVXercesXML::SerializeToStream(OVOStream& stream)
{
    // Here the position is moved first, so it has already changed when WriteDocument throws.
    stream.SetPosition(0);
    OVStreamFormatTarget target(&stream);
    WriteDocument(target);
}

void OVXercesXML::CreateChild(const std::string& name)
{
    xercesc::DOMElement* child = mDocument->createElement(ToXMLName(name).c_str());
    // The child joins the tree before the cursor moves, so a name refused by createElement leaves
    // the cursor on the parent.
    mCurrentNode->appendChild(child);
    EnterChild(child);
}

void OVXercesXML::AddText(const std::string& text)
{
    // Each call adds a node of its own, even next to another text. GetText returns only the first
    // of them.
    mCurrentNode->appendChild(mDocument->createTextNode(ToCleanXMLText(text).c_str()));
}

void OVXercesXML::SetAttribute(const std::string& name, const std::string& value)
{
    xercesc::DOMElement* element = GetCurrentElement();
    if (element == nullptr)
        return;
    // Only a name the element does not have yet is recorded: setting a, b and then a again writes
    // a before b. Attributes that came with a parsed document are not recorded, and the writer
    // puts them after the recorded ones.
    const std::u16string xmlName = ToXMLName(name);
    // Written in the order set: the library's map keeps names sorted.
    if (!element->hasAttribute(xmlName.c_str()))
        mAttributeOrder[element].push_back(xmlName);
    element->setAttribute(xmlName.c_str(), ToCleanXMLText(value).c_str());
}

void OVXercesXML::SetIntAttribute(const std::string& name, int value)
{
    SetAttribute(name, FormatXMLInt(value));
}

void OVXercesXML::GoToParent()
{
    // On the document node both sources are empty and the cursor stays where it is.
    if (!mAncestors.empty()) {
        mCurrentNode = mAncestors.back();
        mAncestors.pop_back();
    } else if (xercesc::DOMNode* parent = mCurrentNode->getParentNode()) {
        mCurrentNode = parent;
    }
}

bool OVXercesXML::HasParent() const
{
    return !mAncestors.empty() || mCurrentNode->getParentNode() != nullptr;
}

OVXMLNode OVXercesXML::GetCurrentNode() const
{
    return mCurrentNode;
}

void OVXercesXML::SetCurrentNode(OVXMLNode node)
{
    // The handle is not checked; it must be a node of this cursor's present document. The stacked
    // ancestors belong to the way to the old position, so they are dropped, and GoToParent then
    // follows the DOM's links.
    mCurrentNode = static_cast<xercesc::DOMNode*>(node);
    mAncestors.clear();
}

void OVXercesXML::RemoveAttribute(const std::string& name)
{
    xercesc::DOMElement* element = GetCurrentElement();
    if (element == nullptr)
        return;
    const std::u16string xmlName = ToXMLName(name);
    element->removeAttribute(xmlName.c_str());
    // The name is forgotten as well, so that setting it again puts it last and not in its former
    // place.
    const auto order = mAttributeOrder.find(element);
    if (order != mAttributeOrder.end())
        order->second.erase(std::remove(order->second.begin(), order->second.end(), xmlName),
                            order->second.end());
}

void OVXercesXML::DropSpaceBetweenElements(const std::vector<std::string>& keptWhole)
{
    mDropsSpace = true;
    // A second call replaces the kept names instead of adding to them.
    mKeptWhole.clear();
    for (const std::string& name : keptWhole)
        mKeptWhole.push_back(ToXMLName(name));
}

bool OVXercesXML::Parse(const OVMemObject& data)
{
    // The parser owns what it builds until adoptDocument, so a failed parse frees its partial tree
    // on return and the cursor keeps its former document and position.
    OVXercesTrimmingParser parser(mDropsSpace, mKeptWhole);
    if (!RunReadingParser(parser, data) || !parser.getDocument() ||
        !parser.getDocument()->getDocumentElement())
        return false;

    DeleteDocument();
    mDocument = parser.adoptDocument();
    mCurrentNode = mDocument->getDocumentElement();
    return true;
}

bool OVXercesXML::RunReadingParser(xercesc::XercesDOMParser& parser, const OVMemObject& data)
{
    parser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
    // A prefix is then simply part of the name, and one that was never declared is no error.
    parser.setDoNamespaces(false);
    parser.setDoSchema(false);
    parser.setValidationSchemaFullChecking(false);
    // Bytes from a file must not make the parser read anything else.
    parser.setLoadExternalDTD(false);
    parser.setDisableDefaultEntityResolution(true);
    // The text of an entity lands in the tree as ordinary text, so searches through children need
    // not look inside reference nodes.
    parser.setCreateEntityReferenceNodes(false);
    xercesc::SecurityManager security;
    security.setEntityExpansionLimit(kEntityExpansionLimit);
    parser.setSecurityManager(&security);
    OVXercesXMLErrorHandlers::OVXMLParseErrorHandler errors(false);
    parser.setErrorHandler(&errors);

    // The last argument leaves the bytes with the caller; they are only read during the parse.
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(data.GetData()),
                                      static_cast<XMLSize_t>(data.GetLength()), kMemoryBufferID,
                                      false);
    // The parser can return normally after reporting errors, so the count is checked too. The
    // handler is silent, and the caller learns no more than false.
    const bool parsed = RunParser(parser, source) && parser.getErrorCount() == 0;
    // The handlers and the manager end here.
    parser.setErrorHandler(nullptr);
    parser.setSecurityManager(nullptr);
    return parsed;
}

bool OVXercesXML::Validate(const OVMemObject& data, const std::string& schemaPath)
{
    // File paths are UTF-8 whatever the process locale.
    const xercesc::TranscodeFromStr location(reinterpret_cast<const XMLByte*>(schemaPath.data()),
                                             schemaPath.size(), "UTF-8");
    // A parser of its own, whose tree is thrown away at the end.
    xercesc::XercesDOMParser parser;
    OVXercesXMLErrorHandlers::OVXMLLoggingErrorHandler errors;
    parser.setErrorHandler(&errors);
    // Names the schema for elements without a namespace, so the document need not refer to one
    // itself.
    parser.setExternalNoNamespaceSchemaLocation(location.str());
    parser.setValidationScheme(xercesc::XercesDOMParser::Val_Always);
    parser.setDoNamespaces(true);
    parser.setDoSchema(true);
    parser.setValidationSchemaFullChecking(true);
    // Uses the same string that was given to the parser as schema location, which is what lets the
    // comparison in resolveEntity succeed.
    StSchemaOnlyResolver resolver(location.str());
    parser.setXMLEntityResolver(&resolver);
    parser.setDisableDefaultEntityResolution(true);
    parser.setLoadExternalDTD(false);
    parser.setCreateEntityReferenceNodes(false);
    xercesc::SecurityManager security;
    security.setEntityExpansionLimit(kEntityExpansionLimit);
    parser.setSecurityManager(&security);

    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(data.GetData()),
                                      static_cast<XMLSize_t>(data.GetLength()), kMemoryBufferID,
                                      false);
    // Warnings count as failure, since the logging handler sets its flag for them as well.
    return RunParser(parser, source) && !errors.HasSeenError();
}

bool OVXercesXML::GoToChild(const std::string& name)
{
    const StXMLName wanted(name);
    for (xercesc::DOMNode* child = mCurrentNode->getFirstChild(); child;
         child = child->getNextSibling()) {
        if (HasName(child, wanted)) {
            // Going through EnterChild stacks the current node, so one GoToParent undoes the move.
            EnterChild(child);
            return true;
        }
    }
    return false;
}

bool OVXercesXML::GoToFirstChild()
{
    xercesc::DOMNode* child = mCurrentNode->getFirstChild();
    if (!child)
        return false;
    EnterChild(child);
    return true;
}

bool OVXercesXML::FindSibling(const std::string& name)
{
    const StXMLName wanted(name);
    if (HasName(mCurrentNode, wanted))
        return true;
    // Following siblings are tried first: among a, b, a with the cursor on b, the second a is
    // found. The cursor moves only on a match.
    for (xercesc::DOMNode* node = mCurrentNode->getNextSibling(); node;
         node = node->getNextSibling()) {
        if (HasName(node, wanted)) {
            mCurrentNode = node;
            return true;
        }
    }
    for (xercesc::DOMNode* node = mCurrentNode->getPreviousSibling(); node;
         node = node->getPreviousSibling()) {
        if (HasName(node, wanted)) {
            mCurrentNode = node;
            return true;
        }
    }
    return false;
}

bool OVXercesXML::GoToNextNamedSibling(const std::string& name)
{
    const StXMLName wanted(name);
    for (xercesc::DOMNode* node = mCurrentNode->getNextSibling(); node;
         node = node->getNextSibling()) {
        if (HasName(node, wanted)) {
            mCurrentNode = node;
            return true;
        }
    }
    return false;
}

bool OVXercesXML::GoToNextSibling()
{
    xercesc::DOMNode* next = mCurrentNode->getNextSibling();
    if (!next)
        return false;
    // Siblings have the same parent, so mAncestors stays right without a change; the same holds
    // for the other sibling moves.
    mCurrentNode = next;
    return true;
}

bool OVXercesXML::HasAttribute(const std::string& name) const
{
    const xercesc::DOMElement* element = GetCurrentElement();
    return element && element->hasAttribute(StXMLName(name).c_str());
}

bool OVXercesXML::HasPreviousSiblingOfType(std::uint16_t nodeType) const
{
    for (const xercesc::DOMNode* node = mCurrentNode->getPreviousSibling(); node;
         node = node->getPreviousSibling()) {
        if (node->getNodeType() == nodeType)
            return true;
    }
    return false;
}

bool OVXercesXML::HasPreviousSibling(const std::string& name) const
{
    const StXMLName wanted(name);
    for (const xercesc::DOMNode* node = mCurrentNode->getPreviousSibling(); node;
         node = node->getPreviousSibling()) {
        if (HasName(node, wanted))
            return true;
    }
    return false;
}

std::string OVXercesXML::GetText() const
{
    // Only direct children of type text are looked at. CDATA sections and texts inside child
    // elements are passed over, and of a text split by a comment only the part before it is
    // returned.
    for (const xercesc::DOMNode* child = mCurrentNode->getFirstChild(); child;
         child = child->getNextSibling()) {
        if (child->getNodeType() == xercesc::DOMNode::TEXT_NODE)
            return XMLTextToMacRoman(child->getNodeValue());
    }
    return "";
}

std::string OVXercesXML::GetValue() const
{
    return XMLTextToMacRoman(mCurrentNode->getNodeValue());
}

std::string OVXercesXML::GetAttribute(const std::string& name) const
{
    const xercesc::DOMElement* element = GetCurrentElement();
    // Readers ask for every attribute an element may have, and many
    // elements have none: their names need no converting.
    if (!element || !element->hasAttributes())
        return "";
    // A missing attribute reads as the empty string.
    return XMLTextToMacRoman(element->getAttribute(StXMLName(name).c_str()));
}

int OVXercesXML::CountElements() const
{
    // Walked without recursion, so a deeply nested document cannot exhaust
    // the stack.
    int count = 0;
    // Starts at the document node, which is not an element and is not counted; without a document
    // the answer is 0.
    const xercesc::DOMNode* node = mDocument;
    while (node) {
        if (node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
            ++count;
        if (const xercesc::DOMNode* child = node->getFirstChild()) {
            node = child;
            continue;
        }
        // Climbs until some ancestor has a next sibling. The document node has neither sibling nor
        // parent, so node becomes null there and the walk ends. A root with two children is
        // counted as 3.
        while (node && !node->getNextSibling())
            node = node->getParentNode();
        if (node)
            node = node->getNextSibling();
    }
    return count;
}

OVXMLNode OVXercesXML::GetRootElement() const
{
    return mDocument->getDocumentElement();
}

std::unique_ptr<OVXML> OVXercesXML::Clone() const
{
    // The copy is of the same class, so the cast in Import succeeds, and it shares no nodes with
    // this cursor.
    auto copy = std::make_unique<OVXercesXML>();
    copy->CreateDocument("root");
    copy->Import(*this);
    return copy;
}

void OVXercesXML::Import(const OVXML& other)
{
    const auto* source = dynamic_cast<const OVXercesXML*>(&other);
    if (!source)
        return;
    mCurrentNode->appendChild(mDocument->createTextNode(u""));
    // A DOM node belongs to the document that made it and cannot be appended to another, hence the
    // deep import. The copied elements are not entered in mAttributeOrder, so their attributes are
    // written in the order of the library's map.
    mCurrentNode->appendChild(mDocument->importNode(source->mCurrentNode, true));
    mCurrentNode->appendChild(mDocument->createTextNode(u""));
}

std::uint16_t OVXercesXML::GetNodeType() const
{
    return static_cast<std::uint16_t>(mCurrentNode->getNodeType());
}

std::string OVXercesXML::GetNodeName() const
{
    return XMLTextToMacRoman(mCurrentNode->getNodeName());
}

// The node must be a child of the current one, or GoToParent would later return to a node that is
// not its parent.
void OVXercesXML::EnterChild(xercesc::DOMNode* child)
{
    mAncestors.push_back(mCurrentNode);
    mCurrentNode = child;
}

xercesc::DOMElement* OVXercesXML::GetCurrentElement() const
{
    // The type check is what makes the cast below valid; for texts, comments and the document node
    // the callers get null and must test for it.
    if (mCurrentNode->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
        return nullptr;
    return static_cast<xercesc::DOMElement*>(mCurrentNode);
}
