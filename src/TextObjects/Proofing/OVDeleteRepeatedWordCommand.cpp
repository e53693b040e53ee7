#include "OVDeleteRepeatedWordCommand.h"

OVDeleteRepeatedWordCommand::OVDeleteRepeatedWordCommand(OVTextPane* pane) : OVSpellingCommand(pane)
{}

OVDeleteRepeatedWordCommand::~OVDeleteRepeatedWordCommand() = default;
