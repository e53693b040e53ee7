#include "OVXMLSPParagraphNodeReader.h"

#include "OVSPParagraphRun.h"
#include "OVSPText.h"

// unbuilt

OVXMLSPParagraphNodeReader::OVXMLSPParagraphNodeReader(OVXMLText* factory, OVXML* xml,
                                                       OVSPText* text)
    : OVXMLParagraphNodeReader(factory, xml), mText(text)
{}

OVXMLSPParagraphNodeReader::~OVXMLSPParagraphNodeReader() = default;

void OVXMLSPParagraphNodeReader::ReadAttributes()
{
    OVXMLParagraphNodeReader::ReadAttributes(); // unbuilt
}

void OVXMLSPParagraphNodeReader::ApplyParagraphFormat()
{
    OVXMLParagraphNodeReader::ApplyParagraphFormat(); // unbuilt
}

OVQuireText* OVXMLSPParagraphNodeReader::GetText() const
{
    return mText;
}

std::unique_ptr<OVAbstractParagraphRun> OVXMLSPParagraphNodeReader::CreateParagraphRun() const
{
    return std::make_unique<OVSPParagraphRun>();
}
