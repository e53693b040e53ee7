#pragma once

#include "OVXMLDocument.h"

// The XML document of a rich-text document: its text's paragraphs, the text
// state and the document's user data. Scripts write the same text part
// before their own sections.
class OVTextXMLDocument : public OVXMLDocument
{
public:
    explicit OVTextXMLDocument(OVQuireDocument* document);
    explicit OVTextXMLDocument(std::shared_ptr<OVXML> xml);
    ~OVTextXMLDocument() override;

    // "Text".
    std::string GetDocumentType() const override;

protected:
    // Posts "document is being saved", then writes the sections.
    void WriteBody() override;
    void ReadBody() override;
    std::unique_ptr<OVXMLText> CreateTextNode() override;
    // "Content", "TextState", then one "UserDocumentData" per entry of the
    // document's user data.
    void WriteSections(OVXMLText& text) override;
    // "Content", "TextState", then every "UserDocumentData" in document
    // order, appended to the document's user data.
    void ReadSections(OVXMLText& text) override;
};
