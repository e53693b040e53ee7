/*
 * Walks a DOM tree depth first and collects its text in mOut. Write puts down the declaration and
 * hands the top-level nodes to WriteNode, which passes elements to WriteElement; that in turn
 * calls WriteNode for each child it keeps, one level deeper. Texts and attribute values go through
 * AppendEscaped, names and other raw parts straight to Append, where UTF-16 becomes UTF-8. The
 * attribute order is a reference to the caller's map, which must outlive the writer.
 */
#include "OVXercesDocumentWriter.h"
#include "UTF8Append.h"

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/dom/DOMProcessingInstruction.hpp>

#include <algorithm>

namespace {

// Null and empty text count as blank. Only the four characters XML treats as white space do; a
// no-break space is content.
bool IsBlank(const XMLCh* text)
{
    for (; text != nullptr && *text != 0; ++text)
        if (*text != u' ' && *text != u'\t' && *text != u'\n' && *text != u'\r')
            return false;
    return true;
}

bool IsText(const xercesc::DOMNode& node)
{
    return node.getNodeType() == xercesc::DOMNode::TEXT_NODE ||
           node.getNodeType() == xercesc::DOMNode::CDATA_SECTION_NODE;
}

} // namespace

std::string OVXercesDocumentWriter::Write(const xercesc::DOMDocument& document)
{
    mOut = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n";
    for (const xercesc::DOMNode* node = document.getFirstChild(); node;
         node = node->getNextSibling()) {
        // A document type is not written back: the program's files have
        // none, and a foreign one could point outside the file.
        if (node->getNodeType() == xercesc::DOMNode::DOCUMENT_TYPE_NODE || IsText(*node))
            continue;
        WriteNode(*node, 0);
        mOut += '\n';
    }
    // The string is moved out, not copied; a later call begins by assigning mOut afresh.
    return std::move(mOut);
}

void OVXercesDocumentWriter::WriteNode(const xercesc::DOMNode& node, int depth)
{
    switch (node.getNodeType()) {
    case xercesc::DOMNode::ELEMENT_NODE:
        WriteElement(static_cast<const xercesc::DOMElement&>(node), depth);
        break;
    case xercesc::DOMNode::TEXT_NODE:
        AppendEscaped(node.getNodeValue(), false);
        break;
    case xercesc::DOMNode::CDATA_SECTION_NODE: {
        // "]]>" cannot stand inside a section: it is split over two.
        std::u16string data(node.getNodeValue() ? node.getNodeValue() : u"");
        // The replacement is 15 characters long and itself contains the searched sequence, so the
        // search must step over it or it would never end. With a match at 1 it goes on at 16, the
        // first character behind the replacement.
        for (std::size_t at = 0; (at = data.find(u"]]>", at)) != std::u16string::npos; at += 15)
            data.replace(at, 3, u"]]]]><![CDATA[>");
        mOut += "<![CDATA[";
        Append(data.c_str());
        mOut += "]]>";
        break;
    }
    case xercesc::DOMNode::COMMENT_NODE:
        mOut += "<!--";
        Append(node.getNodeValue());
        mOut += "-->";
        break;
    case xercesc::DOMNode::PROCESSING_INSTRUCTION_NODE: {
        const auto& instruction = static_cast<const xercesc::DOMProcessingInstruction&>(node);
        mOut += "<?";
        Append(instruction.getTarget());
        if (!IsBlank(instruction.getData())) {
            mOut += ' ';
            Append(instruction.getData());
        }
        mOut += "?>";
        break;
    }
    // The reference itself is not written: its content takes its place, at the same depth.
    case xercesc::DOMNode::ENTITY_REFERENCE_NODE:
        for (const xercesc::DOMNode* child = node.getFirstChild(); child;
             child = child->getNextSibling())
            WriteNode(*child, depth);
        break;
    default:
        break;
    }
}

void OVXercesDocumentWriter::WriteElement(const xercesc::DOMElement& element, int depth)
{
    mOut += '<';
    Append(element.getTagName());
    WriteAttributes(element);
    const xercesc::DOMNode* first = element.getFirstChild();
    // Only an element without any child node takes the short form; one that holds just an empty
    // text gets a start and an end tag.
    if (first == nullptr) {
        mOut += "/>";
        return;
    }
    mOut += '>';
    bool hasElement = false;
    bool hasText = false;
    for (const xercesc::DOMNode* child = first; child; child = child->getNextSibling()) {
        hasElement = hasElement || child->getNodeType() == xercesc::DOMNode::ELEMENT_NODE;
        // A CDATA section counts as text even when blank, while blank plain text beside elements
        // is taken for old indentation.
        hasText = hasText || (IsText(*child) &&
                              (child->getNodeType() == xercesc::DOMNode::CDATA_SECTION_NODE ||
                               !IsBlank(child->getNodeValue())));
    }
    // Text is content: around it nothing is added. Only elements that hold
    // elements alone are laid out on lines of their own.
    const bool indent = hasElement && !hasText;
    // Without indentation every child is written as it is, so an element holding nothing but two
    // blanks keeps them.
    for (const xercesc::DOMNode* child = first; child; child = child->getNextSibling()) {
        if (indent) {
            if (IsText(*child))
                continue;
            mOut += '\n';
            // Children of the top element (depth 0) start after 2 blanks and their children after
            // 4; an end tag lines up with its own start tag.
            mOut.append(static_cast<std::size_t>(2 * (depth + 1)), ' ');
        }
        WriteNode(*child, depth + 1);
    }
    if (indent) {
        mOut += '\n';
        mOut.append(static_cast<std::size_t>(2 * depth), ' ');
    }
    mOut += "</";
    Append(element.getTagName());
    mOut += '>';
}

void OVXercesDocumentWriter::WriteAttributes(const xercesc::DOMElement& element)
{
    const xercesc::DOMNamedNodeMap* attributes = element.getAttributes();
    if (attributes == nullptr || attributes->getLength() == 0)
        return;
    // Recorded names come first, then whatever the map still holds. With b, a recorded and a, b, c
    // present the result is b, a, c. A recorded name that the element no longer has is skipped,
    // and the searches keep an attribute from being written twice.
    std::vector<const xercesc::DOMNode*> ordered;
    const auto order = mOrder.find(&element);
    if (order != mOrder.end())
        for (const std::u16string& name : order->second)
            if (const xercesc::DOMNode* attribute = attributes->getNamedItem(name.c_str()))
                if (std::find(ordered.begin(), ordered.end(), attribute) == ordered.end())
                    ordered.push_back(attribute);
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
        const xercesc::DOMNode* attribute = attributes->item(i);
        if (std::find(ordered.begin(), ordered.end(), attribute) == ordered.end())
            ordered.push_back(attribute);
    }
    for (const xercesc::DOMNode* attribute : ordered) {
        mOut += ' ';
        Append(attribute->getNodeName());
        mOut += "=\"";
        AppendEscaped(attribute->getNodeValue(), true);
        mOut += '"';
    }
}

void OVXercesDocumentWriter::Append(const char16_t* text)
{
    for (; text != nullptr && *text != 0; ++text) {
        char32_t c = *text;
        // Joins a surrogate pair into one code point: D83D DE00 gives 10000 + F400 + 200 = 1F600,
        // all in hex. Looking at text[1] stays within the string, since at worst it is the closing
        // zero.
        if (c >= 0xD800 && c < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[1] - 0xDC00);
            ++text;
        }
        AppendUTF8(mOut, c);
    }
}

void OVXercesDocumentWriter::AppendEscaped(const char16_t* text, bool attribute)
{
    // A parser reads a raw carriage return as a line feed, and a raw tab or line feed in an
    // attribute as a blank; written as references they come back unchanged. The result stays
    // UTF-16 until the end so that Append still sees surrogate pairs side by side.
    std::u16string escaped;
    for (; text != nullptr && *text != 0; ++text) {
        switch (*text) {
        case u'&':
            escaped += u"&amp;";
            break;
        case u'<':
            escaped += u"&lt;";
            break;
        case u'>':
            escaped += u"&gt;";
            break;
        case u'\r':
            escaped += u"&#13;";
            break;
        case u'"':
            escaped += attribute ? u"&quot;" : u"\"";
            break;
        case u'\n':
            escaped += attribute ? u"&#10;" : u"\n";
            break;
        case u'\t':
            escaped += attribute ? u"&#9;" : u"\t";
            break;
        default:
            escaped += *text;
        }
    }
    Append(escaped.c_str());
}
