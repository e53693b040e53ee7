#pragma once

#include "OVKeyHandlerFactory.h"

class OVSPText;
class OVTextKeyEvent;

// The key-handler factory of a pane showing a script. Return in the middle
// of a cue, heading, parenthetical or transition and Tab in the middle of a
// paragraph (but an Action or a Scene Heading one; Shift+Tab in any) are
// refused; Tab goes to the script's Tab handler; every other key is the
// plain factory's.
class OVScriptPaneKeyHandlerFactory : public OVKeyHandlerFactory
{
public:
    // The text is not owned; the navigation factory is, and may be null.
    OVScriptPaneKeyHandlerFactory(OVSPText& text, OVNavigationKeyHandlerFactory* navigation);

    OVKeyHandler* CreateKeyHandler(OVTextPane* pane, const OVKeyEvent& event) override;

    // Whether the key has no effect at the caret of the event's text.
    static bool RefusesKey(const OVTextKeyEvent& event);

private:
    OVSPText& mText;
};
