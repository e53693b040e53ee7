/*
 * Writes both columns of a dual-dialogue block one after the other into a single element. No
 * marker is put between them: OVXMLDualDialogueReader finds the right column by its Character cue,
 * so the left must come first.
 */
#include "OVXMLDualDialogueWriter.h"

#include "OVEmbeddedDualDialogue.h"
#include "OVQuireText.h"
#include "OVXML.h"

#include <memory>
#include <string>

namespace {

const std::string kWrittenDualDialogueElement = "DualDialogue";
const std::string kWrittenBlockRevision = "RevisionID";

} // namespace

OVXMLDualDialogueWriter::OVXMLDualDialogueWriter(OVXML* xml, quire_memory_ref item, OVSPText* host,
                                                 std::int32_t revision)
    : OVXMLSPEmbeddedRefNodeWriter(xml, kWrittenDualDialogueElement, host,
                                   std::make_shared<OVEmbeddedDualDialogue>(item, host)),
      mRevision(revision)
{}

OVXMLDualDialogueWriter::~OVXMLDualDialogueWriter() = default;

void OVXMLDualDialogueWriter::Write()
{
    // The cast holds because the constructor hands the base class an OVEmbeddedDualDialogue.
    const auto& block = static_cast<const OVEmbeddedDualDialogue&>(*GetEmbeddedRef());
    // The block's mark on the page; a block of no revision writes what
    // every earlier file holds.
    if (mRevision != 0)
        GetXML().SetIntAttribute(kWrittenBlockRevision, mRevision);
    // Written without a test for length, unlike the right column.
    WriteText(*block.GetLeftText());
    if (block.GetRightText()->GetTextLength() > 0)
        WriteText(*block.GetRightText());
}
