/*
 * Selects the whole text by giving an unrestricted document range to the text's own Select; a text
 * that is not an OVQuireText is left alone, yet Execute still returns true.
 */
#include "OVSelectAllCommand.h"

#include "OVCommandUIObject.h"
#include "OVDocumentRangeSpec.h"
#include "OVQuireText.h"
#include "OVTextInterface.h"

OVSelectAllCommand::OVSelectAllCommand(OVTextInterface* text) : OVTextCommand(text) {}

OVSelectAllCommand::~OVSelectAllCommand() = default;

bool OVSelectAllCommand::Execute()
{
    if (auto* quireText = dynamic_cast<OVQuireText*>(mText))
        quireText->Select(OVDocumentRangeSpec(), true);
    return true;
}

bool OVSelectAllCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(mText->GetTextLength() > 0);
    return true;
}
