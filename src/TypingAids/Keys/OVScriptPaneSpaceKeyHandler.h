#pragma once

#include "OVKeyEvent.h"
#include "OVKeyHandler.h"

#include <memory>

class OVSPText;

// The blank in a script pane: in an empty paragraph (or a Parenthetical
// holding only its parentheses) it opens the Scribefill list; elsewhere it
// is typed.
class OVScriptPaneSpaceKeyHandler : public OVKeyHandler
{
public:
    // The text is not owned; the fallback is.
    OVScriptPaneSpaceKeyHandler(OVSPText& text, const OVKeyEvent& event, OVKeyHandler* fallback);
    ~OVScriptPaneSpaceKeyHandler() override;

    bool HandleKey() override;

private:
    OVSPText& mText;
    OVKeyEvent mEvent;
    std::unique_ptr<OVKeyHandler> mFallback;
};
