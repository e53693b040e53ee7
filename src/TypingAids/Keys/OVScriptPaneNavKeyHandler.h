#pragma once

#include "OVKeyEvent.h"
#include "OVKeyHandler.h"

#include <memory>

class OVSPText;

// Up, Down, Home, End and the page keys in a script pane: while Scribefill
// shows a list they walk its rows and never move the caret; otherwise
// Scribefill may take the key before the fallback moves the caret.
class OVScriptPaneNavKeyHandler : public OVKeyHandler
{
public:
    // The text is not owned; the fallback is.
    OVScriptPaneNavKeyHandler(OVSPText& text, const OVKeyEvent& event, OVKeyHandler* fallback);
    ~OVScriptPaneNavKeyHandler() override;

    bool HandleKey() override;

protected:
    virtual bool HandleKeyInSession();
    bool HandleKeyOutsideSession();

    OVSPText& mText;
    OVKeyEvent mEvent;
    std::unique_ptr<OVKeyHandler> mFallback;
};
