#include "OVDualDialogueExpander.h"

#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVToggleDualDialogueCommand.h"

OVDualDialogueExpander::~OVDualDialogueExpander() = default;

void OVDualDialogueExpander::ExpandDualDialogue(OVSPText& text, int offset, const OVMouseEvent&)
{
    // The command expands the block its selection starts on.
    text.Select(OVRangeSpec(offset), false);
    OVToggleDualDialogueCommand(&text).Execute();
}
