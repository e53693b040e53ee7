#include "OVSpellingCommand.h"

#include "OVCommandUIObject.h"
#include "OVSpellCheckedTextPane.h"
#include "OVTextPane.h"

OVSpellingCommand::OVSpellingCommand(OVTextPane* pane)
    : mPane(dynamic_cast<OVSpellCheckedTextPane*>(pane)),
      mText(pane ? pane->GetTextInterface() : nullptr)
{}

OVSpellingCommand::~OVSpellingCommand() = default;

// The spelling actions belong to the proofing tools, which are not built
// yet: the request goes on unhandled.
bool OVSpellingCommand::Execute()
{
    return false;
}

bool OVSpellingCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(false);
    return true;
}
