#include "OVXMLSPParagraphNodeWriter.h"

#include "OVElement.h"
#include "OVSPText.h"
#include "OVXMLSPTextNodeWriter.h"

// unbuilt

OVXMLSPParagraphNodeWriter::OVXMLSPParagraphNodeWriter(OVSPText* text,
                                                       const OVGenericRange<int>& range, OVXML* xml)
    : OVXMLParagraphNodeWriter(xml, range), mText(text)
{}

OVXMLSPParagraphNodeWriter::~OVXMLSPParagraphNodeWriter() = default;

std::unique_ptr<OVXMLNodeWriter>
OVXMLSPParagraphNodeWriter::CreateTextWriter(const OVQuireParagraph* styleRun)
{
    return OVXMLParagraphNodeWriter::CreateTextWriter(styleRun); // unbuilt
}

std::unique_ptr<OVXMLNodeWriter>
OVXMLSPParagraphNodeWriter::CreateObjectWriter(const OVQuireParagraph& styleRun)
{
    return OVXMLParagraphNodeWriter::CreateObjectWriter(styleRun); // unbuilt
}

void OVXMLSPParagraphNodeWriter::WriteAttributes() {} // unbuilt

OVQuireText* OVXMLSPParagraphNodeWriter::GetText() const
{
    return mText;
}

void OVXMLSPParagraphNodeWriter::WriteChildren()
{
    OVXMLParagraphNodeWriter::WriteChildren(); // unbuilt
}

OVAbstractParagraphRun* OVXMLSPParagraphNodeWriter::GetParagraphRun() const
{
    return nullptr; // unbuilt
}

bool OVXMLSPParagraphNodeWriter::IsFormattedAsElement(const OVElement&) const
{
    return true; // unbuilt
}
