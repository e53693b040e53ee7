#include "OVIgnoreAllCommand.h"

OVIgnoreAllCommand::OVIgnoreAllCommand(OVTextPane* pane) : OVSpellingCommand(pane) {}

OVIgnoreAllCommand::~OVIgnoreAllCommand() = default;
