/*
 * Writes a run in two overridable steps, attributes before characters, with both asking the
 * subclass about the same range.
 */
#include "OVXMLTextNodeWriter.h"

#include "OVXML.h"
#include "XMLFontAttributes.h"

namespace {

const std::string kWrittenTextElement = "Text";

} // namespace

OVXMLTextNodeWriter::OVXMLTextNodeWriter(OVXML* xml, const OVGenericRange<int>& range)
    : OVXMLNodeWriter(xml, kWrittenTextElement), mRange(range)
{}

OVXMLTextNodeWriter::~OVXMLTextNodeWriter() = default;

void OVXMLTextNodeWriter::Write()
{
    WriteAttributes();
    WriteText();
}

void OVXMLTextNodeWriter::WriteAttributes()
{
    WriteFontAttributes(GetXML(), GetFontDesc(GetRange()));
}

void OVXMLTextNodeWriter::WriteText()
{
    // Characters XML cannot hold (control bytes) are dropped by the cursor.
    const std::string text = GetText(GetRange());
    // An empty range adds no text node, though its attributes have already been written by then.
    if (!text.empty())
        GetXML().AddText(text);
}
