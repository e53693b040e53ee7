#include "OVXMLTextNodeReader.h"

#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVTextPosition.h"
#include "OVXML.h"
#include "XMLFontAttributes.h"

#include <cstdint>

namespace {

// DOM node types beside OVXML's own.
constexpr std::uint16_t kCharacterDataNode = 4;

} // namespace

OVXMLTextNodeReader::OVXMLTextNodeReader(OVXMLText* factory, OVXML* xml, OVQuireText* text)
    : OVXMLNodeReader(factory, xml), mText(text)
{}

OVXMLTextNodeReader::~OVXMLTextNodeReader() = default;

void OVXMLTextNodeReader::ReadContent()
{
    OVXML& xml = GetXML();
    if (!xml.GoToFirstChild())
        return;
    do {
        const std::uint16_t type = xml.GetNodeType();
        if (type == OVXML::kTextNode || type == kCharacterDataNode)
            mCharacters += xml.GetValue();
    } while (xml.GoToNextSibling());
    xml.GoToParent();
}

void OVXMLTextNodeReader::ReadAttributes()
{
    ReadFontAttributes(GetXML(), mFontDesc);
}

void OVXMLTextNodeReader::Apply()
{
    OVQuireText& text = *GetText();
    const std::int32_t start = text.GetTextLength();
    text.InsertTextAt(mCharacters, OVTextPosition(start));
    const std::int32_t end = text.GetTextLength();
    if (!mFontDesc.HasAnyValid())
        return;
    text.ApplyFontDesc(mFontDesc, OVRangeSpec(start, end), 0);
    // Characters inserted at the caret take the engine's pending style; it
    // takes the run's attributes too, so that the next run starts from the
    // format at the end of the text. Away from the caret this changes
    // nothing.
    if (end > start)
        text.ApplyFontDesc(mFontDesc, OVRangeSpec(end, end), 0);
}
