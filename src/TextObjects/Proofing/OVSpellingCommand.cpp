#include "OVSpellingCommand.h"

#include "OVCommandUIObject.h"
#include "OVSpellCheckedTextPane.h"
#include "OVTextPane.h"

OVSpellingCommand::OVSpellingCommand(OVTextPane* pane)
    : mPane(dynamic_cast<OVSpellCheckedTextPane*>(pane)),
      mText(pane ? pane->GetTextInterface() : nullptr), mTextPane(pane)
{}

OVSpellingCommand::~OVSpellingCommand() = default;

// Each command does its own work; the base only takes the request.
bool OVSpellingCommand::Execute()
{
    return true;
}

// The commands are there while the menu shows them: the item stays as built.
bool OVSpellingCommand::UpdateUI(OVCommandUIObject& /*item*/)
{
    return true;
}
