/*
 * Posts a usage event, then hands the problem word to the spell-checked pane to ignore; without
 * one it still returns true.
 */
#include "OVIgnoreWordCommand.h"

#include "OVSpellCheckedTextPane.h"
#include "OVUsageEvent.h"

OVIgnoreWordCommand::OVIgnoreWordCommand(OVTextPane* pane) : OVSpellingCommand(pane) {}

OVIgnoreWordCommand::~OVIgnoreWordCommand() = default;

bool OVIgnoreWordCommand::Execute()
{
    PostUsageEvent("Ignore Word");
    if (OVSpellCheckedTextPane* pane = GetSpellCheckedPane())
        pane->IgnoreProblemWord();
    return true;
}
