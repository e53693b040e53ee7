#include "OVXMLSPTextNodeReader.h"

#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVTextPosition.h"

#include <cstdint>

OVXMLSPTextNodeReader::OVXMLSPTextNodeReader(OVXMLText* factory, OVXML* xml, OVSPText* text)
    : OVXMLTextNodeReader(factory, xml, text), mText(text)
{}

OVXMLSPTextNodeReader::~OVXMLSPTextNodeReader() = default;

void OVXMLSPTextNodeReader::ReadAttributes()
{
    OVXMLTextNodeReader::ReadAttributes();
    mDescribed = HasFontAttributes();
}

void OVXMLSPTextNodeReader::Apply()
{
    const std::int32_t start = mText->GetTextLength();
    OVXMLTextNodeReader::Apply();
    if (mDescribed)
        return;
    const OVElement* element = mText->GetElementAt(OVTextPosition(start));
    if (!element)
        return;
    const std::int32_t end = mText->GetTextLength();
    const OVFontDesc font(element->GetFontSpec());
    // The run took the caret's pending style, which its paragraph's element
    // set: when it reads as the element's font, setting that font again on
    // the run and the caret changes no record, and costs two passes over the
    // style records per run.
    if (end > start && mText->GetFontDesc(OVRangeSpec(start, end)) == font)
        return;
    // Reading a file is no edit of the script to offer anyone.
    mText->OVQuireText::ApplyFontDesc(font, OVRangeSpec(start, end), 0);
    // The next bare run starts from the element's font too.
    if (end > start)
        mText->OVQuireText::ApplyFontDesc(font, OVRangeSpec(end, end), 0);
}
