/*
 * Filters the parser's events before the library builds nodes from them. Blank text that may be
 * indentation waits in mHeld until the next event: a start tag, or an end tag after a child
 * element, discards it, while other content first calls Release, which passes it on as text. Each
 * hook settles mHeld before it calls the base class, so that nodes are made in document order.
 * Within kept elements mKeptDepth is above 0 and nothing is held.
 */
#include "OVXercesTrimmingParser.h"

#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/framework/XMLElementDecl.hpp>
#include <xercesc/util/XMLString.hpp>

#include <algorithm>
#include <utility>

namespace {

bool IsSpace(const XMLCh* chars, XMLSize_t length)
{
    return std::all_of(chars, chars + length,
                       [](XMLCh c) { return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r'; });
}

} // namespace

OVXercesTrimmingParser::OVXercesTrimmingParser(bool dropping, std::vector<std::u16string> keptWhole)
    : mDropping(dropping), mKeptWhole(std::move(keptWhole))
{}

OVXercesTrimmingParser::~OVXercesTrimmingParser() = default;

// When an element ends, the library leaves it as the current node and makes its parent the current
// parent, so the two differ here; right after a start tag they are the same node.
bool OVXercesTrimmingParser::FollowsChildElement()
{
    const xercesc::DOMNode* last = getCurrentNode();
    return last && last != fCurrentParent && last->getNodeType() == xercesc::DOMNode::ELEMENT_NODE;
}

bool OVXercesTrimmingParser::OpensElementContent()
{
    return fCurrentParent && getCurrentNode() == fCurrentParent &&
           fCurrentParent->getNodeType() == xercesc::DOMNode::ELEMENT_NODE;
}

void OVXercesTrimmingParser::Release()
{
    if (mHeld.empty())
        return;
    std::u16string held;
    // Emptied before the call, and sent to the base class directly: the override above would only
    // hold the text again.
    held.swap(mHeld);
    XercesDOMParser::docCharacters(held.data(), held.size(), false);
}

bool OVXercesTrimmingParser::IsKeptWhole(const XMLCh* name) const
{
    return std::any_of(mKeptWhole.begin(), mKeptWhole.end(), [name](const std::u16string& kept) {
        return xercesc::XMLString::equals(name, kept.c_str());
    });
}

void OVXercesTrimmingParser::docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection)
{
    if (mDropping && !cdataSection && mKeptDepth == 0 && IsSpace(chars, length)) {
        // A further blank piece joins the one held, so that a run delivered in parts is judged as
        // a whole; mHeldOpens still describes where it began.
        if (!mHeld.empty()) {
            mHeld.append(chars, length);
            return;
        }
        // Blank text after a comment, an instruction or other text meets neither test and goes
        // straight through.
        const bool opens = OpensElementContent();
        if (opens || FollowsChildElement()) {
            mHeldOpens = opens;
            mHeld.assign(chars, length);
            return;
        }
    }
    Release();
    XercesDOMParser::docCharacters(chars, length, cdataSection);
}

void OVXercesTrimmingParser::docComment(const XMLCh* comment)
{
    Release();
    XercesDOMParser::docComment(comment);
}

void OVXercesTrimmingParser::docPI(const XMLCh* target, const XMLCh* data)
{
    Release();
    XercesDOMParser::docPI(target, data);
}

void OVXercesTrimmingParser::endDocument()
{
    mHeld.clear();
    XercesDOMParser::endDocument();
}

void OVXercesTrimmingParser::endElement(const xercesc::XMLElementDecl& elemDecl, unsigned int urlId,
                                        bool isRoot, const XMLCh* elemPrefix)
{
    // For an empty element this runs inside the base startElement, and startElement did not raise
    // mKeptDepth for it. Lowering it here would take an empty child of a kept element from 1 to 0
    // and end the keeping too early.
    if (!mStartingEmpty) {
        // Whitespace alone between the start and the end tag is the
        // element's text; after its last child it goes.
        if (mHeldOpens)
            Release();
        mHeld.clear();
        if (mKeptDepth > 0)
            --mKeptDepth;
    }
    XercesDOMParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
}

void OVXercesTrimmingParser::endEntityReference(const xercesc::XMLEntityDecl& entDecl)
{
    Release();
    XercesDOMParser::endEntityReference(entDecl);
}

void OVXercesTrimmingParser::ignorableWhitespace(const XMLCh* chars, XMLSize_t length,
                                                 bool cdataSection)
{
    Release();
    XercesDOMParser::ignorableWhitespace(chars, length, cdataSection);
}

void OVXercesTrimmingParser::resetDocument()
{
    // A parse given up midway can leave held text and a depth behind; the next one must not start
    // with them.
    mHeld.clear();
    mKeptDepth = 0;
    mStartingEmpty = false;
    XercesDOMParser::resetDocument();
}

void OVXercesTrimmingParser::startElement(const xercesc::XMLElementDecl& elemDecl,
                                          unsigned int urlId, const XMLCh* elemPrefix,
                                          const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                                          XMLSize_t attrCount, bool isEmpty, bool isRoot)
{
    // Whitespace between the parent's start tag or a child element and this
    // one's start tag.
    mHeld.clear();
    // Counts every open element from the kept one inward: a kept element with a child and a
    // grandchild reaches 3, and three end tags bring it back to 0.
    if (mDropping && !isEmpty && (mKeptDepth > 0 || IsKeptWhole(elemDecl.getFullName())))
        ++mKeptDepth;
    mStartingEmpty = isEmpty;
    XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty,
                                  isRoot);
    mStartingEmpty = false;
}

void OVXercesTrimmingParser::startEntityReference(const xercesc::XMLEntityDecl& entDecl)
{
    Release();
    XercesDOMParser::startEntityReference(entDecl);
}
