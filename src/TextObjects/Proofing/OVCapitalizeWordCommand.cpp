#include "OVCapitalizeWordCommand.h"

OVCapitalizeWordCommand::OVCapitalizeWordCommand(OVTextPane* pane) : OVSpellingCommand(pane) {}

OVCapitalizeWordCommand::~OVCapitalizeWordCommand() = default;
