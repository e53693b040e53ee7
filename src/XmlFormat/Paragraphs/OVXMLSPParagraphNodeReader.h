#pragma once

#include "OVXMLParagraphNodeReader.h"

#include <string>

class OVElement;
class OVSPText;

// Reads a "Paragraph" of a script: its "Type" names the element whose style
// the new paragraph takes (Action when no element has that name), its
// "Number", "Bookmark" and "Label" go into the paragraph's run, and its
// paragraph attributes then change only what they name.
class OVXMLSPParagraphNodeReader : public OVXMLParagraphNodeReader
{
public:
    // The script text is borrowed from the factory.
    OVXMLSPParagraphNodeReader(OVXMLText* factory, OVXML* xml, OVSPText* text);
    ~OVXMLSPParagraphNodeReader() override;

protected:
    void ReadAttributes() override;
    // The element's style, the run's strings, then the paragraph
    // attributes.
    void ApplyParagraphFormat() override;
    OVQuireText* GetText() const override;
    std::unique_ptr<OVAbstractParagraphRun> CreateParagraphRun() const override;

private:
    OVSPText* mText;
    // Into the script's element list; null when the script has none.
    OVElement* mElement = nullptr;
    std::string mNumber;
    std::string mBookmark;
    std::string mLabel;
};
