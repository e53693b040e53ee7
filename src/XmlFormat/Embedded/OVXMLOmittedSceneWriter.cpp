/*
 * Builds an omitted scene from an engine item and writes its text, less the closing mark, through
 * the base's scratch script.
 */
#include "OVXMLOmittedSceneWriter.h"

#include "OVEmbeddedOmittedScene.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"

#include <memory>
#include <string>

namespace {

const std::string kWrittenOmittedSceneElement = "OmittedScene";

} // namespace

OVXMLOmittedSceneWriter::OVXMLOmittedSceneWriter(OVXML* xml, quire_memory_ref item, OVSPText* host)
    : OVXMLSPEmbeddedRefNodeWriter(xml, kWrittenOmittedSceneElement, host,
                                   std::make_shared<OVEmbeddedOmittedScene>(item))
{}

OVXMLOmittedSceneWriter::~OVXMLOmittedSceneWriter() = default;

void OVXMLOmittedSceneWriter::Write()
{
    // The scene's own copy, read from the item: the script keeps its mark.
    OVQuireText& text = *static_cast<OVEmbeddedOmittedScene&>(*GetEmbeddedRef()).GetQuireText();
    const std::int32_t length = text.GetTextLength();
    // WriteParagraphs writes one element more than there are marks: "A\r" would give two
    // paragraphs, "A" gives one. A lone mark leaves an empty text, which WriteText writes as an
    // empty heading.
    if (length > 0 && text.GetCharAt(length - 1) == '\r')
        text.RemoveText(OVRangeSpec(length - 1, length));
    WriteText(text);
}
