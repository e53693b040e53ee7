#pragma once

#include "OVScriptPaneNavKeyHandler.h"

// Right Arrow in a script pane: with a Scribefill list open it takes the
// completion and leaves the caret after it.
class OVScriptPaneRightArrowKeyHandler : public OVScriptPaneNavKeyHandler
{
public:
    using OVScriptPaneNavKeyHandler::OVScriptPaneNavKeyHandler;

protected:
    bool HandleKeyInSession() override;
};
