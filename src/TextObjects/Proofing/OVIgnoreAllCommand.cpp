/*
 * Posts a usage event, then has the spell-checked pane ignore its problem word everywhere; without
 * such a pane only the event happens.
 */
#include "OVIgnoreAllCommand.h"

#include "OVSpellCheckedTextPane.h"
#include "OVUsageEvent.h"

OVIgnoreAllCommand::OVIgnoreAllCommand(OVTextPane* pane) : OVSpellingCommand(pane) {}

OVIgnoreAllCommand::~OVIgnoreAllCommand() = default;

bool OVIgnoreAllCommand::Execute()
{
    PostUsageEvent("Ignore All");
    if (OVSpellCheckedTextPane* pane = GetSpellCheckedPane())
        pane->IgnoreAllProblemWord();
    return true;
}
