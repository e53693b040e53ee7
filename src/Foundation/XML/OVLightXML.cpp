/*
 * Holds an XML document as a tree of linked nodes and moves one cursor, the current node, through
 * it to read, build and write. Names and values are stored as UTF-8 while callers pass and get Mac
 * OS Roman, so text is converted as it enters and leaves the public methods. One container owns
 * the nodes, and the links between them are plain pointers into it. Parsing fills a second
 * container and swaps it in on success, or copies the tree of the library's DOM when the parser
 * asks for that. A document must be created or parsed before nodes can be added or the text
 * written.
 */
#include "OVLightXML.h"

#include "OVException.h"
#include "OVLightXMLParser.h"
#include "OVMacRoman.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVXercesXML.h"
#include "UTF8Append.h"
#include "XMLTextConversion.h"

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/dom/DOMProcessingInstruction.hpp>
#include <xercesc/util/XMLChar.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {

using LightNode = OVLightXML::Node;

// Each Mac OS Roman character as UTF-8, twice: as it stands (names) and as
// CleanXMLText leaves it (texts and values), empty when XML cannot hold it.
struct RomanTable
{
    RomanTable()
    {
        // The counter is an int because a byte would wrap from 255 to 0 and the loop would not
        // end.
        for (int byte = 0; byte < 256; ++byte) {
            const auto c = static_cast<unsigned char>(byte);
            const char16_t code = static_cast<char16_t>(c < 0x80 ? c : OVMacRoman::ToUnicode(c));
            AppendUTF8(mRaw[c], code);
            // Tab, LF and CR pass this test. The other bytes below 0x20 fail it and keep an empty
            // entry, so a clean conversion drops them.
            if (xercesc::XMLChar1_0::isXMLChar(code))
                mClean[c] = mRaw[c];
        }
    }
    std::array<std::string, 256> mRaw;
    std::array<std::string, 256> mClean;
};

const RomanTable& Roman()
{
    // Built at the first call; the language makes this initialisation happen once even when
    // threads race for it.
    static const RomanTable table;
    return table;
}

std::string RomanToUTF8(const std::string& roman, bool clean)
{
    const std::array<std::string, 256>& table = clean ? Roman().mClean : Roman().mRaw;
    // Plain bytes are copied without the table. A clean conversion sends the control bytes through
    // it, because some of them have to vanish there.
    const auto isPlain = [clean](char byte) {
        const auto c = static_cast<unsigned char>(byte);
        return c < 0x80 && (c >= 0x20 || !clean);
    };
    // Most of a script is plain ASCII: copied in stretches.
    std::size_t from = 0;
    // Finds the first byte that needs the table. For "caf" followed by 0x8E it stops at 3: the
    // prefix is copied in one go and the last byte becomes 0xC3 0xA9.
    while (from < roman.size() && isPlain(roman[from]))
        ++from;
    if (from == roman.size())
        return roman;
    std::string out;
    // Room for some growth, since a byte of 128 or above becomes two or three bytes. It is only an
    // estimate, and the string still grows when needed.
    out.reserve(roman.size() + roman.size() / 2);
    out.append(roman, 0, from);
    for (std::size_t i = from; i < roman.size(); ++i) {
        if (isPlain(roman[i]))
            out += roman[i];
        else
            out += table[static_cast<unsigned char>(roman[i])];
    }
    return out;
}

// A name asked of the document, as its nodes hold it. The readers ask
// names for every element and attribute they look at; plain ASCII names are
// the same in UTF-8 and are not copied.
class StUTF8Name
{
public:
    // Keeps a pointer to the caller's string when no conversion is needed, so that string must
    // outlive this object.
    explicit StUTF8Name(const std::string& roman) : mName(&roman)
    {
        if (std::any_of(roman.begin(), roman.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            mConverted = RomanToUTF8(roman, false);
            mName = &mConverted;
        }
    }
    // Not copyable because mName may point at this object's own mConverted, and a copied pointer
    // would still refer to the first object.
    StUTF8Name(const StUTF8Name&) = delete;
    StUTF8Name& operator=(const StUTF8Name&) = delete;

    const std::string& Get() const { return *mName; }

private:
    // Either the caller's string or mConverted.
    const std::string* mName;
    std::string mConverted;
};

// As XMLTextToMacRoman reads the same text in UTF-16.
std::string UTF8ToRoman(const std::string& text)
{
    // Most of what a script file holds is plain ASCII, the same in both.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return text;
    std::string roman;
    roman.reserve(text.size());
    // Decodes one character per round. The bytes 0xE2 0x80 0x9C have a lead of the three-byte
    // kind: its low bits give 2, the next byte makes that 0x80 and the last 0x201C, the opening
    // double quote, which is 0xD2 in Mac OS Roman.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t code = lead;
        std::size_t length = 1;
        if (lead >= 0xF0) {
            code = lead & 0x07;
            length = 4;
        } else if (lead >= 0xE0) {
            code = lead & 0x0F;
            length = 3;
        } else if (lead >= 0xC0) {
            code = lead & 0x1F;
            length = 2;
        }
        // The second condition ends the character early when the text stops in the middle of it,
        // so nothing past the end is read.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        unsigned char byte = static_cast<unsigned char>(code);
        // ASCII needs no lookup and keeps the byte set above. A character without a Mac OS Roman
        // counterpart becomes one question mark, whatever its length in UTF-8.
        if (code >= 0x80 && !OVMacRoman::FromUnicode(code, byte))
            byte = '?';
        roman.push_back(static_cast<char>(byte));
    }
    return roman;
}

// Whether the library's DOM takes the name for an element or an attribute;
// the names the program writes are plain ASCII and answered here.
bool IsXMLName(const std::string& roman)
{
    if (roman.empty())
        return false;
    bool ascii = true;
    bool plain = true;
    // Stops at the first byte that is not ASCII; the library then judges the whole name.
    for (std::size_t i = 0; i < roman.size() && ascii; ++i) {
        const char c = roman[i];
        ascii = static_cast<unsigned char>(c) < 0x80;
        const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
        // Digits, hyphens and dots are allowed only after the first character: "a1" passes and
        // "1a" does not.
        plain = plain && (start || (i > 0 && ((c >= '0' && c <= '9') || c == '-' || c == '.')));
    }
    // The flag counts only for a name scanned to its end, which is the case when no byte outside
    // ASCII was met.
    if (ascii)
        return plain;
    return xercesc::XMLChar1_0::isValidName(MacRomanToXMLText(roman).c_str());
}

void RequireXMLName(const std::string& roman)
{
    // Throws what the library's DOM throws for a bad name, so callers can handle both document
    // kinds alike.
    if (!IsXMLName(roman))
        throw xercesc::DOMException(xercesc::DOMException::INVALID_CHARACTER_ERR);
}

[[noreturn]] void RefuseHierarchy()
{
    throw xercesc::DOMException(xercesc::DOMException::HIERARCHY_REQUEST_ERR);
}

// Text, sections, comments and the document answer with the fixed names of the DOM, so the
// searches by name can also look for "#text". The result is a reference into the node or to a
// static string and is not to be kept beyond the node's life.
const std::string& NodeName(const LightNode& node)
{
    static const std::string kText = "#text";
    static const std::string kSection = "#cdata-section";
    static const std::string kComment = "#comment";
    static const std::string kDocument = "#document";
    switch (node.mType) {
    case OVXML::kTextNode:
        return kText;
    case OVLightXML::kCDATASectionNode:
        return kSection;
    case OVLightXML::kCommentNode:
        return kComment;
    case OVXML::kDocumentNode:
        return kDocument;
    default:
        return node.mName;
    }
}

bool IsBlankText(const std::string& text)
{
    // Empty text counts as blank too. The writer relies on this for the empty text nodes that
    // Import adds.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// The first node of that name from `from` on, each step along `step` (the
// next or the previous sibling); null when none is.
LightNode* FindNamed(LightNode* from, LightNode* LightNode::*step, const std::string& name)
{
    // The starting node is tested as well, so callers who want to leave out the current node pass
    // its neighbour.
    for (LightNode* node = from; node; node = node->*step)
        if (NodeName(*node) == name)
            return node;
    return nullptr;
}

bool IsTextNode(const LightNode& node)
{
    return node.mType == OVXML::kTextNode || node.mType == OVLightXML::kCDATASectionNode;
}

// Expects the name in UTF-8, as the nodes hold it. The pointer leads into the element's attribute
// list and is valid only until that list changes.
const OVLightXML::Attribute* FindAttribute(const LightNode& element, const std::string& name)
{
    for (const OVLightXML::Attribute& attribute : element.mAttributes)
        if (attribute.mName == name)
            return &attribute;
    return nullptr;
}

void WriteWhole(OVOStream& stream, const std::string& text)
{
    // The plain byte writer: the document text is what the store holds,
    // also under a keyed stream that refuses raw bytes from its callers.
    constexpr std::size_t kLargest = std::numeric_limits<std::int32_t>::max();
    // The stream takes a 32-bit count, so longer text goes in several calls: 3000000000 bytes are
    // written as 2147483647 and then 852516353.
    for (std::size_t done = 0; done < text.size();) {
        const std::size_t chunk = std::min(text.size() - done, kLargest);
        stream.OVOStream::WriteBytes(text.data() + done, static_cast<std::int32_t>(chunk));
        done += chunk;
    }
}

// The rules of OVXercesDocumentWriter, over this kind's nodes. Into a
// stream the text goes in pieces as it is made: a whole script's text in one
// string would be fresh memory at every save, and the system's first touch
// of each of its pages costs more than writing it.
class LightWriter
{
public:
    explicit LightWriter(OVOStream* stream = nullptr) : mStream(stream)
    {
        // The buffer is emptied only after an element's end tag, so it can run past the piece
        // size; the extra quarter takes up part of that.
        if (mStream)
            mOut.reserve(kPiece + kPiece / 4);
    }

    // Without a stream the whole text is returned. With one, the text has gone to the stream and
    // the result is empty.
    std::string Write(const LightNode& document)
    {
        mOut = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n";
        // Each top-level node ends with a line break. Text beside the root is left out.
        for (const LightNode* node = document.mFirstChild; node; node = node->mNext) {
            // The library's writer leaves a document type out.
            if (IsTextNode(*node) || node->mType == OVLightXML::kDocumentTypeNode)
                continue;
            WriteNode(*node, 0);
            mOut += '\n';
        }
        // Writes what has gathered since the last full piece, or the whole text when it never
        // reached that size.
        if (mStream) {
            WriteWhole(*mStream, mOut);
            mOut.clear();
        }
        // The move is spelled out because a member, unlike a local variable, is not moved on
        // return by itself.
        return std::move(mOut);
    }

private:
    void WriteNode(const LightNode& node, int depth)
    {
        switch (node.mType) {
        case OVXML::kElementNode:
            WriteElement(node, depth);
            break;
        case OVXML::kTextNode:
            AppendEscaped(node.mValue, false);
            break;
        case OVLightXML::kCDATASectionNode: {
            std::string data = node.mValue;
            // A section cannot contain its own end mark, so the mark is split over two sections:
            // "a]]>b" is written as "<![CDATA[a]]]]><![CDATA[>b]]>". The inserted text is 15
            // characters long and holds the mark itself, so the search must resume behind it or it
            // would find it again for ever.
            for (std::size_t at = 0; (at = data.find("]]>", at)) != std::string::npos; at += 15)
                data.replace(at, 3, "]]]]><![CDATA[>");
            mOut += "<![CDATA[";
            mOut += data;
            mOut += "]]>";
            break;
        }
        case OVLightXML::kCommentNode:
            mOut += "<!--";
            mOut += node.mValue;
            mOut += "-->";
            break;
        case OVLightXML::kProcessingInstructionNode:
            mOut += "<?";
            mOut += node.mName;
            // Without data the target stands alone, with no blank before the closing mark.
            if (!IsBlankText(node.mValue)) {
                mOut += ' ';
                mOut += node.mValue;
            }
            mOut += "?>";
            break;
        case OVLightXML::kEntityReferenceNode:
            // The reference itself is not written, only its content, at the depth of the
            // reference. One without children leaves no trace in the text.
            for (const LightNode* child = node.mFirstChild; child; child = child->mNext)
                WriteNode(*child, depth);
            break;
        default:
            break;
        }
    }

    void WriteElement(const LightNode& element, int depth)
    {
        mOut += '<';
        mOut += element.mName;
        // Two passes over the same list: first the attributes added by SetAttribute, then those
        // that came with a copied node. Within each group the list order is kept.
        for (const bool setHere : {true, false})
            for (const OVLightXML::Attribute& attribute : element.mAttributes)
                if (attribute.mSetHere == setHere) {
                    mOut += ' ';
                    mOut += attribute.mName;
                    mOut += "=\"";
                    AppendEscaped(attribute.mValue, true);
                    mOut += '"';
                }
        const LightNode* first = element.mFirstChild;
        // Only an element without any child node gets the short form. An empty text node is a
        // child, so after AddText with an empty string the element is written as "<a></a>".
        if (first == nullptr) {
            mOut += "/>";
            return;
        }
        mOut += '>';
        bool hasElement = false;
        bool hasText = false;
        // Looks at all children before writing one, because the layout depends on them together. A
        // CDATA section counts as text even when it is blank.
        for (const LightNode* child = first; child; child = child->mNext) {
            hasElement = hasElement || child->mType == OVXML::kElementNode;
            hasText =
                hasText || (IsTextNode(*child) && (child->mType == OVLightXML::kCDATASectionNode ||
                                                   !IsBlankText(child->mValue)));
        }
        // Line breaks may be added only where they cannot alter content: among child elements with
        // no real text beside them. In "<p>one <b>two</b></p>" the text "one " switches indenting
        // off for p.
        const bool indent = hasElement && !hasText;
        for (const LightNode* child = first; child; child = child->mNext) {
            if (indent) {
                // Blank text between the elements is replaced by the writer's own line breaks;
                // keeping it as well would add space at every save.
                if (IsTextNode(*child))
                    continue;
                mOut += '\n';
                // Two blanks for each level: the children of the root, at depth 0, are indented by
                // two, their children by four.
                mOut.append(static_cast<std::size_t>(2 * (depth + 1)), ' ');
            }
            WriteNode(*child, depth + 1);
        }
        if (indent) {
            mOut += '\n';
            mOut.append(static_cast<std::size_t>(2 * depth), ' ');
        }
        mOut += "</";
        mOut += element.mName;
        mOut += '>';
        // Checked at an end tag only, so a piece may be larger than kPiece, and an element without
        // children waits for its parent's end.
        if (mStream && mOut.size() >= kPiece) {
            WriteWhole(*mStream, mOut);
            mOut.clear();
        }
    }

    // The characters escaped are ASCII, so the UTF-8 is scanned byte by
    // byte and copied in stretches between them.
    void AppendEscaped(const std::string& text, bool attribute)
    {
        // Start of the stretch not yet copied. For "a<b" the loop copies "a", adds the escape and
        // sets this to 2; the call after the loop copies "b".
        std::size_t from = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char* escape = nullptr;
            switch (text[i]) {
            case '&':
                escape = "&amp;";
                break;
            case '<':
                escape = "&lt;";
                break;
            case '>':
                escape = "&gt;";
                break;
            // Escaped in texts and attributes alike, because an XML reader turns a bare CR into
            // LF.
            case '\r':
                escape = "&#13;";
                break;
            case '"':
                escape = attribute ? "&quot;" : nullptr;
                break;
            // A reader turns a bare line feed or tab in an attribute value into a blank, so both
            // are escaped there. In element text they survive and stay as they are.
            case '\n':
                escape = attribute ? "&#10;" : nullptr;
                break;
            case '\t':
                escape = attribute ? "&#9;" : nullptr;
                break;
            default:
                break;
            }
            if (escape == nullptr)
                continue;
            mOut.append(text, from, i - from);
            mOut += escape;
            from = i + 1;
        }
        mOut.append(text, from, std::string::npos);
    }

    static constexpr std::size_t kPiece = 64 * 1024;

    OVOStream* mStream;
    std::string mOut;
};

} // namespace

// Without a current node the moves and queries answer false or empty, and adding a node throws.
OVLightXML::OVLightXML() : mDocument(nullptr), mCurrentNode(nullptr) {}

OVLightXML::~OVLightXML() = default;

// The pointer stays valid while further nodes are added, because a deque does not move its
// elements when it grows at the end. A null parent leaves the node unlinked, as the document node
// needs.
OVLightXML::Node* OVLightXML::NewNode(std::uint16_t type, Node* parent)
{
    Node& node = mNodes.emplace_back();
    node.mType = type;
    if (parent)
        Append(parent, &node);
    return &node;
}

// The child must be new: its mNext is not reset here, so a node already linked elsewhere would
// bring its old followers along.
void OVLightXML::Append(Node* parent, Node* child)
{
    child->mParent = parent;
    child->mPrevious = parent->mLastChild;
    if (parent->mLastChild)
        parent->mLastChild->mNext = child;
    else
        parent->mFirstChild = child;
    parent->mLastChild = child;
}

void OVLightXML::CreateDocument(const std::string& rootName)
{
    // The old tree goes before the name is checked, so a refused name leaves the object without a
    // document. Node pointers obtained earlier are invalid from here on.
    mNodes.clear();
    mDocument = nullptr;
    mCurrentNode = nullptr;
    RequireXMLName(rootName);
    mDocument = NewNode(kDocumentNode, nullptr);
    // The cursor rests on the root element, ready for attributes, text and children.
    mCurrentNode = NewNode(kElementNode, mDocument);
    mCurrentNode->mName = RomanToUTF8(rootName, false);
}

std::string OVLightXML::Write() const
{
    if (mDocument == nullptr)
        throw OVException("Error saving file", 0);
    return LightWriter().Write(*mDocument);
}

void OVLightXML::Serialize(OVOStream& stream)
{
    // The whole text is made before the stream is touched, so a missing document throws with the
    // stream still at its old position.
    const std::string text = Write();
    stream.SetPosition(0);
    WriteWhole(stream, text);
}

// Writes while walking the tree, so the full text is never held in memory. The stream is already
// set to its start when a missing document is reported.
void OVLightXML::SerializeToStream(OVOStream& stream)
{
    stream.SetPosition(0);
    if (mDocument == nullptr)
        throw OVException("Error saving file", 0);
    LightWriter(&stream).Write(*mDocument);
}

void OVLightXML::CreateChild(const std::string& name)
{
    RequireXMLName(name);
    // As the DOM: elements go under elements, and one under the document.
    if (!mCurrentNode)
        RefuseHierarchy();
    // Under the document node an element is accepted only as long as there is no root element.
    if (mCurrentNode->mType != kElementNode &&
        (mCurrentNode->mType != kDocumentNode || GetRootElement() != nullptr))
        RefuseHierarchy();
    Node* child = NewNode(kElementNode, mCurrentNode);
    child->mName = RomanToUTF8(name, false);
    // The cursor moves down into the new element, so the caller needs GoToParent before adding a
    // sibling.
    mCurrentNode = child;
}

void OVLightXML::AddText(const std::string& text)
{
    if (!mCurrentNode || mCurrentNode->mType != kElementNode)
        RefuseHierarchy();
    // Each call adds a node of its own, even for empty text, and the cursor stays on the element.
    // GetText reads the first of them only.
    NewNode(kTextNode, mCurrentNode)->mValue = RomanToUTF8(text, true);
}

void OVLightXML::SetAttribute(const std::string& name, const std::string& value)
{
    // With the cursor on anything but an element the call does nothing, unlike CreateChild and
    // AddText, which throw.
    Node* element = GetCurrentElement();
    if (element == nullptr)
        return;
    std::string utf8Name = RomanToUTF8(name, false);
    for (Attribute& attribute : element->mAttributes)
        if (attribute.mName == utf8Name) {
            // The attribute keeps its place and its mSetHere mark, so a new value does not change
            // the order of writing. Clearing mDefaulted matters to CopyLight, which leaves
            // defaulted attributes out.
            attribute.mValue = RomanToUTF8(value, true);
            attribute.mDefaulted = false;
            return;
        }
    // Only a new name is checked; one found in the list above is already part of the element.
    RequireXMLName(name);
    // A run's element carries a handful: grown once, not at each.
    if (element->mAttributes.empty())
        element->mAttributes.reserve(8);
    element->mAttributes.push_back({std::move(utf8Name), RomanToUTF8(value, true), true, false});
}

void OVLightXML::SetIntAttribute(const std::string& name, int value)
{
    // What "%d" writes in the "C" locale.
    char buffer[16];
    // The longest value, -2147483648, has 11 characters, so the buffer always suffices. No NUL is
    // written, hence the string is built from both ends.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    SetAttribute(name, std::string(buffer, end));
}

void OVLightXML::GoToParent()
{
    // Stays where it is at the top. From the root element it moves to the document node, where
    // attributes and text are not accepted.
    if (mCurrentNode && mCurrentNode->mParent)
        mCurrentNode = mCurrentNode->mParent;
}

bool OVLightXML::HasParent() const
{
    // True on the root element as well, since the document node is its parent.
    return mCurrentNode && mCurrentNode->mParent != nullptr;
}

OVXMLNode OVLightXML::GetCurrentNode() const
{
    return mCurrentNode;
}

void OVLightXML::SetCurrentNode(OVXMLNode node)
{
    // The pointer is not checked: it must be null or a node of this object's present tree.
    // Creating or parsing a document makes earlier pointers invalid.
    mCurrentNode = static_cast<Node*>(node);
}

void OVLightXML::RemoveAttribute(const std::string& name)
{
    Node* element = GetCurrentElement();
    if (element == nullptr)
        return;
    const std::string utf8Name = RomanToUTF8(name, false);
    // A name the element does not have changes nothing.
    std::erase_if(element->mAttributes,
                  [&](const Attribute& attribute) { return attribute.mName == utf8Name; });
}

void OVLightXML::DropSpaceBetweenElements(const std::vector<std::string>& keptWhole)
{
    // Only stored here; it takes effect at the next Parse and cannot be switched off again by an
    // empty list.
    mDropsSpace = true;
    mKeptWhole = keptWhole;
}

bool OVLightXML::Parse(const OVMemObject& data)
{
    std::vector<std::u16string> keptWhole;
    for (const std::string& name : mKeptWhole)
        keptWhole.push_back(MacRomanToXMLText(name));
    // The new nodes are gathered apart, so a failed parse leaves the present document and cursor
    // as they were.
    std::deque<Node> nodes;
    OVLightXMLParser parser(nodes, mDropsSpace, std::move(keptWhole));
    if (!OVXercesXML::RunReadingParser(parser, data))
        return false;
    // The data is then parsed a second time, by the library, and the nodes made so far are
    // dropped.
    if (parser.NeedsLibraryDOM())
        return CopyParsedByTheLibrary(data);
    Node* document = parser.GetDocument();
    Node* root = document ? document->mFirstChild : nullptr;
    // Comments and the like may stand before the root element.
    while (root && root->mType != kElementNode)
        root = root->mNext;
    if (root == nullptr)
        return false;
    // Swapping deques keeps pointers to their elements valid, so document and root can still be
    // used below. The old nodes are freed when the local container goes at return.
    mNodes.swap(nodes);
    mDocument = document;
    mCurrentNode = root;
    return true;
}

bool OVLightXML::CopyParsedByTheLibrary(const OVMemObject& data)
{
    OVXercesXML parsed;
    if (mDropsSpace)
        parsed.DropSpaceBetweenElements(mKeptWhole);
    if (!parsed.Parse(data))
        return false;
    // Cleared only after the library has parsed the data, so that a refusal keeps the old tree.
    mNodes.clear();
    mDocument = NewNode(kDocumentNode, nullptr);
    const auto* root = static_cast<const xercesc::DOMNode*>(parsed.GetRootElement());
    // Runs over the children of the document, not just the root element, so that comments and
    // instructions around the root are kept. CopyForeign refuses a document type, which is
    // therefore handled here, with its name alone.
    for (const xercesc::DOMNode* node = root->getOwnerDocument()->getFirstChild(); node;
         node = node->getNextSibling())
        if (node->getNodeType() != xercesc::DOMNode::DOCUMENT_TYPE_NODE)
            CopyForeign(node, mDocument);
        else
            NewNode(kDocumentTypeNode, mDocument)->mName = XMLTextToUTF8(node->getNodeName());
    mCurrentNode = static_cast<Node*>(GetRootElement());
    return true;
}

bool OVLightXML::Validate(const OVMemObject& data, const std::string& schemaPath)
{
    // Works on a temporary object of the other kind, so the document held here plays no part and
    // does not change.
    return OVXercesXML().Validate(data, schemaPath);
}

bool OVLightXML::GoToChild(const std::string& name)
{
    if (!mCurrentNode)
        return false;
    // The temporary name lives until the end of this statement, long enough for the search. The
    // cursor moves only when a child is found.
    Node* child = FindNamed(mCurrentNode->mFirstChild, &Node::mNext, StUTF8Name(name).Get());
    if (!child)
        return false;
    mCurrentNode = child;
    return true;
}

bool OVLightXML::GoToFirstChild()
{
    if (!mCurrentNode || !mCurrentNode->mFirstChild)
        return false;
    // The child may be of any type, for instance text or a comment; GetNodeType tells.
    mCurrentNode = mCurrentNode->mFirstChild;
    return true;
}

bool OVLightXML::FindSibling(const std::string& name)
{
    const StUTF8Name wantedName(name);
    const std::string& wanted = wantedName.Get();
    if (!mCurrentNode)
        return false;
    // The current node counts as its own match, so a repeated call does not advance;
    // GoToNextNamedSibling does.
    if (NodeName(*mCurrentNode) == wanted)
        return true;
    // Later siblings go before earlier ones: among a, b, a with the cursor on b, the last a is
    // taken. Going backwards, the nearest one wins.
    Node* node = FindNamed(mCurrentNode->mNext, &Node::mNext, wanted);
    if (!node)
        node = FindNamed(mCurrentNode->mPrevious, &Node::mPrevious, wanted);
    if (!node)
        return false;
    mCurrentNode = node;
    return true;
}

bool OVLightXML::GoToNextNamedSibling(const std::string& name)
{
    if (!mCurrentNode)
        return false;
    // Starts behind the current node and never looks back, so it can drive a loop over siblings of
    // one name.
    Node* node = FindNamed(mCurrentNode->mNext, &Node::mNext, StUTF8Name(name).Get());
    if (!node)
        return false;
    mCurrentNode = node;
    return true;
}

bool OVLightXML::GoToNextSibling()
{
    if (!mCurrentNode || !mCurrentNode->mNext)
        return false;
    mCurrentNode = mCurrentNode->mNext;
    return true;
}

bool OVLightXML::HasAttribute(const std::string& name) const
{
    const Node* element = GetCurrentElement();
    // Attributes marked as defaulted are found as well.
    return element && FindAttribute(*element, StUTF8Name(name).Get());
}

bool OVLightXML::HasPreviousSiblingOfType(std::uint16_t nodeType) const
{
    if (!mCurrentNode)
        return false;
    // The current node itself is not counted.
    for (const Node* node = mCurrentNode->mPrevious; node; node = node->mPrevious)
        if (node->mType == nodeType)
            return true;
    return false;
}

bool OVLightXML::HasPreviousSibling(const std::string& name) const
{
    const StUTF8Name wantedName(name);
    const std::string& wanted = wantedName.Get();
    if (!mCurrentNode)
        return false;
    for (const Node* node = mCurrentNode->mPrevious; node; node = node->mPrevious)
        if (NodeName(*node) == wanted)
            return true;
    return false;
}

std::string OVLightXML::GetText() const
{
    if (!mCurrentNode)
        return "";
    // Only direct children of type text count: a CDATA section is passed over, and a cursor on a
    // text node gives nothing, since GetValue reads that one.
    for (const Node* child = mCurrentNode->mFirstChild; child; child = child->mNext)
        if (child->mType == kTextNode)
            return UTF8ToRoman(child->mValue);
    return "";
}

std::string OVLightXML::GetValue() const
{
    // Elements and the document have no value of their own.
    if (!mCurrentNode || mCurrentNode->mType == kElementNode ||
        mCurrentNode->mType == kDocumentNode || mCurrentNode->mType == kEntityReferenceNode)
        return "";
    return UTF8ToRoman(mCurrentNode->mValue);
}

std::string OVLightXML::GetAttribute(const std::string& name) const
{
    const Node* element = GetCurrentElement();
    if (!element)
        return "";
    // Readers ask for every attribute an element may have, and many
    // elements have none.
    if (element->mAttributes.empty())
        return "";
    const Attribute* attribute = FindAttribute(*element, StUTF8Name(name).Get());
    // A missing attribute and an empty one both give an empty string; HasAttribute tells them
    // apart.
    return attribute ? UTF8ToRoman(attribute->mValue) : std::string();
}

int OVLightXML::CountElements() const
{
    int count = 0;
    const Node* node = mDocument;
    // Walks the tree in document order without recursion, following the links: down first, then to
    // the next sibling. For a root holding a and c, with b inside a, the count is 4.
    while (node) {
        if (node->mType == kElementNode)
            ++count;
        if (node->mFirstChild) {
            node = node->mFirstChild;
            continue;
        }
        // Climbs until some ancestor has a next sibling. From b it goes up to a and on to c; from
        // c it climbs past the document node to null, which ends the walk.
        while (node && !node->mNext)
            node = node->mParent;
        if (node)
            node = node->mNext;
    }
    return count;
}

OVXMLNode OVLightXML::GetRootElement() const
{
    if (!mDocument)
        return nullptr;
    // Skips comments, instructions and a document type that stand before the root.
    for (Node* node = mDocument->mFirstChild; node; node = node->mNext)
        if (node->mType == kElementNode)
            return node;
    return nullptr;
}

std::unique_ptr<OVXML> OVLightXML::Clone() const
{
    auto copy = std::make_unique<OVLightXML>();
    // The copy is not of the whole document: it gets a new root named "root", and Import puts the
    // current node with all below it under that. Without a current node only the bare root
    // results.
    copy->CreateDocument("root");
    copy->Import(*this);
    return copy;
}

void OVLightXML::Import(const OVXML& other)
{
    const auto* light = dynamic_cast<const OVLightXML*>(&other);
    const auto* xerces = dynamic_cast<const OVXercesXML*>(&other);
    // Another kind of document is ignored without an error.
    if (!light && !xerces)
        return;
    if (light && !light->mCurrentNode)
        return;
    if (!mCurrentNode || mCurrentNode->mType != kElementNode)
        RefuseHierarchy();
    // The copy is enclosed by two empty text nodes. They count as siblings and as text children,
    // but being blank they do not stop the writer from indenting. The cursor stays on the
    // receiving element.
    NewNode(kTextNode, mCurrentNode);
    if (light)
        CopyLight(*light->mCurrentNode, mCurrentNode);
    else
        CopyForeign(xerces->GetCurrentNode(), mCurrentNode);
    NewNode(kTextNode, mCurrentNode);
}

std::uint16_t OVLightXML::GetNodeType() const
{
    // Zero stands for having no current node.
    return mCurrentNode ? mCurrentNode->mType : 0;
}

std::string OVLightXML::GetNodeName() const
{
    return mCurrentNode ? UTF8ToRoman(NodeName(*mCurrentNode)) : std::string();
}

OVLightXML::Node* OVLightXML::GetCurrentElement() const
{
    // The attribute methods all pass through here, so they work on elements only.
    return mCurrentNode && mCurrentNode->mType == kElementNode ? mCurrentNode : nullptr;
}

void OVLightXML::CopyForeign(const void* domNode, Node* parent)
{
    const auto& node = *static_cast<const xercesc::DOMNode*>(domNode);
    switch (node.getNodeType()) {
    case xercesc::DOMNode::ELEMENT_NODE: {
        Node* element = NewNode(kElementNode, parent);
        element->mName = XMLTextToUTF8(node.getNodeName());
        // In the DOM's order, which its writer keeps for copied elements.
        if (const xercesc::DOMNamedNodeMap* attributes = node.getAttributes())
            for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
                const auto* attribute = static_cast<const xercesc::DOMAttr*>(attributes->item(i));
                // Marked as not set here, so attributes added later by SetAttribute are written
                // before these. A value the DOM filled in from a default is marked as defaulted.
                element->mAttributes.push_back({XMLTextToUTF8(attribute->getNodeName()),
                                                XMLTextToUTF8(attribute->getNodeValue()), false,
                                                !attribute->getSpecified()});
            }
        for (const xercesc::DOMNode* child = node.getFirstChild(); child;
             child = child->getNextSibling())
            CopyForeign(child, element);
        break;
    }
    case xercesc::DOMNode::TEXT_NODE:
    case xercesc::DOMNode::CDATA_SECTION_NODE:
    case xercesc::DOMNode::COMMENT_NODE:
        // The DOM's type number is stored as it stands, so the constants for these three types
        // must equal the library's numbers.
        NewNode(static_cast<std::uint16_t>(node.getNodeType()), parent)->mValue =
            XMLTextToUTF8(node.getNodeValue());
        break;
    case xercesc::DOMNode::PROCESSING_INSTRUCTION_NODE: {
        const auto& instruction = static_cast<const xercesc::DOMProcessingInstruction&>(node);
        Node* copy = NewNode(kProcessingInstructionNode, parent);
        copy->mName = XMLTextToUTF8(instruction.getTarget());
        copy->mValue = XMLTextToUTF8(instruction.getData());
        break;
    }
    case xercesc::DOMNode::ENTITY_REFERENCE_NODE:
        // A copy in a document without the entity's definition is empty.
        NewNode(kEntityReferenceNode, parent)->mName = XMLTextToUTF8(node.getNodeName());
        break;
    default:
        // Reached for a document or a document type, among others. Exceptions leave the nodes
        // copied so far in the tree.
        throw xercesc::DOMException(xercesc::DOMException::NOT_SUPPORTED_ERR);
    }
}

void OVLightXML::CopyLight(const Node& node, Node* parent)
{
    // These two cannot stand inside an element, so the call is refused before a node is made.
    if (node.mType == kDocumentNode || node.mType == kDocumentTypeNode)
        throw xercesc::DOMException(xercesc::DOMException::NOT_SUPPORTED_ERR);
    // The attributes follow in the two passes of WriteElement. If x came by parsing and y by
    // SetAttribute, the copy lists y, x; both are marked as not set here, so the writer keeps that
    // order. Defaulted attributes are not copied.
    Node* copy = NewNode(node.mType, parent);
    copy->mName = node.mName;
    copy->mValue = node.mValue;
    // The copy is written with its attributes in the order the original is.
    for (const bool setHere : {true, false})
        for (const Attribute& attribute : node.mAttributes)
            if (attribute.mSetHere == setHere && !attribute.mDefaulted)
                copy->mAttributes.push_back({attribute.mName, attribute.mValue, false, false});
    // A copied entity reference keeps its name but no content, as in CopyForeign, so the writer
    // puts out nothing for it.
    if (node.mType != kEntityReferenceNode)
        for (const Node* child = node.mFirstChild; child; child = child->mNext)
            CopyLight(*child, copy);
}
