#pragma once

#include "OVXMLParagraphNodeReader.h"

// Reads a "Paragraph" of a text document, a header, a footer or a note body
// into its text object; its user data go into the text's paragraph runs.
class OVXMLTextParagraphNodeReader : public OVXMLParagraphNodeReader
{
public:
    // The text is borrowed from the factory.
    OVXMLTextParagraphNodeReader(OVXMLText* factory, OVXML* xml, OVQuireText* text);
    ~OVXMLTextParagraphNodeReader() override;

protected:
    OVQuireText* GetText() const override { return mText; }
    std::unique_ptr<OVAbstractParagraphRun> CreateParagraphRun() const override;

private:
    OVQuireText* mText;
};
