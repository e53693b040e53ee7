#pragma once

#include "OVXMLParagraphNodeWriter.h"

// Writes a "Paragraph" of a text document, a header, a footer or a note
// body: every attribute that is the same over the paragraph, its runs, the
// user data of the text's paragraph run and its tab stops.
class OVXMLTextParagraphNodeWriter : public OVXMLParagraphNodeWriter
{
public:
    // The text is borrowed.
    OVXMLTextParagraphNodeWriter(OVQuireText* text, const OVGenericRange<int>& range, OVXML* xml);
    ~OVXMLTextParagraphNodeWriter() override;

protected:
    OVQuireText* GetText() const override { return mText; }
    // Runs and user data, then "Tabstops" when the paragraph has any.
    void WriteChildren() override;

private:
    OVQuireText* mText;
};
