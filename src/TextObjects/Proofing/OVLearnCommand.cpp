/*
 * Reports the usage, has the pane learn its problem word, then tells observers of the user
 * dictionary; the notification follows the learning so that they read the new word.
 */
#include "OVLearnCommand.h"

#include "OVNotificationCenter.h"
#include "OVSpellCheckedTextPane.h"
#include "OVUsageEvent.h"

OVLearnCommand::OVLearnCommand(OVTextPane* pane) : OVSpellingCommand(pane) {}

OVLearnCommand::~OVLearnCommand() = default;

bool OVLearnCommand::Execute()
{
    PostUsageEvent("Learn Word");
    if (OVSpellCheckedTextPane* pane = GetSpellCheckedPane())
        pane->LearnProblemWord();
    // An open Spelling window reads its user words again.
    OVNotificationCenter::Instance()->Post("Addition to User Dictionary");
    return true;
}
