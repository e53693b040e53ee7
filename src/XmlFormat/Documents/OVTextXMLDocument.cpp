#include "OVTextXMLDocument.h"

#include "OVMultiPageText.h"
#include "OVNotificationCenter.h"
#include "OVQuireDocument.h"
#include "OVXML.h"
#include "OVXMLText.h"
#include "OVXMLTextStateNode.h"
#include "OVXMLUserDataNodeWriter.h"
#include "QuireDocumentNotifications.h"
#include "UserDataItems.h"

namespace {

const std::string kContent = "Content";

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
    text.WriteSection(kContent);
    OVXMLTextStateNode(&GetXML(), text.GetText()).Write();
    OVXMLUserDataNodeWriter().Write(GetXML(), *GetDocument()->GetUserData());
}

void OVTextXMLDocument::ReadSections(OVXMLText& text)
{
    text.ReadSection(kContent);
    OVXMLTextStateNode(&GetXML(), text.GetText()).Read();
    ReadUserDataElements(GetXML(), &text, *GetDocument()->GetUserData(), kUserDocumentDataElement);
}
