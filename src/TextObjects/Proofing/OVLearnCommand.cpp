#include "OVLearnCommand.h"

OVLearnCommand::OVLearnCommand(OVTextPane* pane) : OVSpellingCommand(pane) {}

OVLearnCommand::~OVLearnCommand() = default;
