#include "OVIgnoreWordCommand.h"

OVIgnoreWordCommand::OVIgnoreWordCommand(OVTextPane* pane) : OVSpellingCommand(pane) {}

OVIgnoreWordCommand::~OVIgnoreWordCommand() = default;
