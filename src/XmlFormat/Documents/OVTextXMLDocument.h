#pragma once

#include "OVXMLDocument.h"

// The XML document of a rich-text document: the text part, that is its
// text's paragraphs and page settings, the spelling decisions, the window
// and text state and the document's user data. Scripts write the same text
// part before their own sections.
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
    // "Content", "Watermarking", "HeaderAndFooter", "SpellCheckIgnoreLists",
    // "PageLayout", "WindowState", "TextState", then one "UserDocumentData"
    // per entry of the document's user data.
    void WriteSections(OVXMLText& text) override;
    // "PageLayout" first, so that the paragraphs arrive on the file's paper
    // and margins; then "HeaderAndFooter", "Content", "Watermarking",
    // "SpellCheckIgnoreLists" (its offsets name the text just read),
    // "WindowState", "TextState", and every "UserDocumentData" in document
    // order, appended to the document's user data. Other root elements are
    // passed over.
    void ReadSections(OVXMLText& text) override;
    // Over the document's body text.
    std::unique_ptr<OVXMLPageLayoutNode> CreatePageLayoutNode() override;
};
