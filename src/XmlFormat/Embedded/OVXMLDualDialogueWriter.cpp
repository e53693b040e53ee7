#include "OVXMLDualDialogueWriter.h"

#include "OVEmbeddedDualDialogue.h"
#include "OVQuireText.h"

#include <memory>
#include <string>

namespace {

const std::string kWrittenDualDialogueElement = "DualDialogue";

} // namespace

OVXMLDualDialogueWriter::OVXMLDualDialogueWriter(OVXML* xml, quire_memory_ref item, OVSPText* host)
    : OVXMLSPEmbeddedRefNodeWriter(xml, kWrittenDualDialogueElement, host,
                                   std::make_shared<OVEmbeddedDualDialogue>(item, host))
{}

OVXMLDualDialogueWriter::~OVXMLDualDialogueWriter() = default;

void OVXMLDualDialogueWriter::Write()
{
    const auto& block = static_cast<const OVEmbeddedDualDialogue&>(*GetEmbeddedRef());
    WriteText(*block.GetLeftText());
    if (block.GetRightText()->GetTextLength() > 0)
        WriteText(*block.GetRightText());
}
