#include "OVSPXMLDocument.h"

#include "OVException.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPXMLText.h"
#include "OVXMLSPPageLayoutNode.h"

// unbuilt

OVSPXMLDocument::OVSPXMLDocument(OVSPDocument* document) : OVTextXMLDocument(document) {}

OVSPXMLDocument::OVSPXMLDocument(std::shared_ptr<OVXML> xml) : OVTextXMLDocument(std::move(xml)) {}

OVSPXMLDocument::~OVSPXMLDocument() = default;

std::string OVSPXMLDocument::GetDocumentType() const
{
    return "Script";
}

std::unique_ptr<OVXMLText> OVSPXMLDocument::CreateTextNode()
{
    return std::make_unique<OVSPXMLText>(&GetXML(), &GetScriptText());
}

void OVSPXMLDocument::WriteSections(OVXMLText& text)
{
    OVTextXMLDocument::WriteSections(text); // unbuilt
}

void OVSPXMLDocument::ReadSections(OVXMLText& text)
{
    OVTextXMLDocument::ReadSections(text); // unbuilt
}

std::unique_ptr<OVXMLPageLayoutNode> OVSPXMLDocument::CreatePageLayoutNode()
{
    return std::make_unique<OVXMLSPPageLayoutNode>(&GetXML(), &GetScriptText());
}

OVSPDocument& OVSPXMLDocument::GetScriptDocument() const
{
    auto* document = dynamic_cast<OVSPDocument*>(GetDocument());
    if (!document)
        throw OVException("The document is no script", 0);
    return *document;
}

OVSPText& OVSPXMLDocument::GetScriptText() const
{
    OVSPText* text = GetScriptDocument().GetSPText();
    if (!text)
        throw OVException("The script has no text", 0);
    return *text;
}

void OVSPXMLDocument::ReadElementSettings() {} // unbuilt

void OVSPXMLDocument::ReadTitlePage() {} // unbuilt

void OVSPXMLDocument::ConvertLegacyAutoCastList() {} // unbuilt
