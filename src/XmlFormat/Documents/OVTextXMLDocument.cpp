#include "OVTextXMLDocument.h"

#include "OVException.h"
#include "OVMultiPageText.h"
#include "OVNotificationCenter.h"
#include "OVQuireDocument.h"
#include "OVWatermarkingXML.h"
#include "OVXML.h"
#include "OVXMLSpellCheckIgnoreListsNode.h"
#include "OVXMLText.h"
#include "OVXMLTextStateNode.h"
#include "OVXMLUserDataNodeWriter.h"
#include "QuireDocumentNotifications.h"
#include "UserDataItems.h"

namespace {

const std::string kContent = "Content";

// The text part's paged sections need a paged text; both kinds of
// document always have one.
OVMultiPageText& PagedText(const OVXMLText& text)
{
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
    text.WriteSection(kContent);
    OVWatermarkingXML(&GetXML(), &paged).Write();
    OVXMLSpellCheckIgnoreListsNode(&GetXML(), paged.GetSpellCheckData()).Write();
    OVXMLTextStateNode(&GetXML(), text.GetText()).Write();
    OVXMLUserDataNodeWriter().Write(GetXML(), *GetDocument()->GetUserData());
}

void OVTextXMLDocument::ReadSections(OVXMLText& text)
{
    OVMultiPageText& paged = PagedText(text);
    text.ReadSection(kContent);
    OVWatermarkingXML(&GetXML(), &paged).Read();
    // After the content, so that the ignored ranges name offsets of the
    // text just read.
    OVXMLSpellCheckIgnoreListsNode(&GetXML(), paged.GetSpellCheckData()).Read();
    OVXMLTextStateNode(&GetXML(), text.GetText()).Read();
    ReadUserDataElements(GetXML(), &text, *GetDocument()->GetUserData(), kUserDocumentDataElement);
}
