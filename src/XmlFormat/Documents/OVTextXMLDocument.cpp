/*
 * Moves the text part of a document between the model and the XML cursor. WriteBody and ReadBody
 * each make one text node, pass it to the virtual WriteSections or ReadSections and drop it on
 * return; a script overrides those two and calls these versions from within its own. The same
 * kinds of section nodes serve both directions, but the orders differ: Content is written first,
 * yet read only after the page layout and the headers.
 */
#include "OVTextXMLDocument.h"

#include "OVException.h"
#include "OVMultiPageText.h"
#include "OVNotificationCenter.h"
#include "OVQuireDocument.h"
#include "OVTextLocker.h"
#include "OVWatermarkingXML.h"
#include "OVXML.h"
#include "OVXMLHeaderAndFooterNode.h"
#include "OVXMLSpellCheckIgnoreListsNode.h"
#include "OVXMLText.h"
#include "OVXMLTextPageLayoutNode.h"
#include "OVXMLTextStateNode.h"
#include "OVXMLUserDataNodeWriter.h"
#include "OVXMLWindowStateNode.h"
#include "QuireDocumentNotifications.h"
#include "UserDataItems.h"

namespace {

const std::string kTextDocumentContent = "Content";

// The text part's paged sections need a paged text; both kinds of
// document always have one.
OVMultiPageText& PagedText(const OVXMLText& text)
{
    // Null text fails the cast too. Both section methods call this first, so an unsuitable text
    // throws before a section is written or read.
    auto* paged = dynamic_cast<OVMultiPageText*>(text.GetText());
    if (!paged)
        throw OVException("The document has no paged text", 0);
    return *paged;
}

} // namespace

OVTextXMLDocument::OVTextXMLDocument(OVQuireDocument* document) : OVXMLDocument(document) {}

OVTextXMLDocument::OVTextXMLDocument(std::shared_ptr<OVXML> xml) : OVXMLDocument(std::move(xml)) {}

OVTextXMLDocument::~OVTextXMLDocument() = default;

std::string OVTextXMLDocument::GetDocumentType() const
{
    return "Text";
}

void OVTextXMLDocument::WriteBody()
{
    // In a save through WriteToString the root attributes are set by now, so an observer that
    // changes the template flag here is too late for this file.
    OVNotificationCenter::Instance()->Post(kDocumentIsBeingSavedNotification, nullptr);
    const std::unique_ptr<OVXMLText> text = CreateTextNode();
    WriteSections(*text);
}

void OVTextXMLDocument::ReadBody()
{
    const std::unique_ptr<OVXMLText> text = CreateTextNode();
    ReadSections(*text);
}

std::unique_ptr<OVXMLText> OVTextXMLDocument::CreateTextNode()
{
    return std::make_unique<OVXMLText>(&GetXML(), GetDocument()->GetMultiPageText());
}

void OVTextXMLDocument::WriteSections(OVXMLText& text)
{
    OVMultiPageText& paged = PagedText(text);
    text.WriteSection(kTextDocumentContent);
    OVWatermarkingXML(&GetXML(), &paged).Write();
    OVXMLHeaderAndFooterNode(&GetXML(), &paged.GetHeaderMgr()).Write();
    OVXMLSpellCheckIgnoreListsNode(&GetXML(), paged.GetSpellCheckData()).Write();
    // A virtual call: for a script it yields the script's page layout node. The node lives for
    // this statement only.
    CreatePageLayoutNode()->WriteSection();
    OVXMLWindowStateNode(&GetXML(), GetDocument()).Write();
    OVXMLTextStateNode(&GetXML(), text.GetText()).Write();
    OVXMLUserDataNodeWriter().Write(GetXML(), *GetDocument()->GetUserData());
}

void OVTextXMLDocument::ReadSections(OVXMLText& text)
{
    OVMultiPageText& paged = PagedText(text);
    // Nothing is drawn while the text is read: a caret or a line drawn for
    // each paragraph would lay the text out on the way, and a view shows the
    // whole text once it is read.
    OVTextLocker locker(&paged, true);
    CreatePageLayoutNode()->ReadSection();
    OVXMLHeaderAndFooterNode(&GetXML(), &paged.GetHeaderMgr()).Read();
    // The spelling lists below hold offsets into this text, so they cannot be read before it.
    text.ReadSection(kTextDocumentContent);
    OVWatermarkingXML(&GetXML(), &paged).Read();
    OVXMLSpellCheckIgnoreListsNode(&GetXML(), paged.GetSpellCheckData()).Read();
    OVXMLWindowStateNode(&GetXML(), GetDocument()).Read();
    OVXMLTextStateNode(&GetXML(), text.GetText()).Read();
    ReadUserDataElements(GetXML(), &text, *GetDocument()->GetUserData(), kUserDocumentDataElement);
}

std::unique_ptr<OVXMLPageLayoutNode> OVTextXMLDocument::CreatePageLayoutNode()
{
    return std::make_unique<OVXMLTextPageLayoutNode>(&GetXML(), GetDocument()->GetMultiPageText());
}
