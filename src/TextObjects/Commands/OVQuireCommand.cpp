/*
 * Keeps the text only if it really is an OVQuireText; otherwise GetText gives null.
 */
#include "OVQuireCommand.h"

#include "OVQuireText.h"

OVQuireCommand::OVQuireCommand(OVTextInterface* text) : mText(dynamic_cast<OVQuireText*>(text)) {}

OVQuireCommand::~OVQuireCommand() = default;
