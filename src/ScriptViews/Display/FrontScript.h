#pragma once

class OVDisplayMgr;
class OVScript;

// The script of the display manager's front document, for the commands and
// panels that act on the front script; null without a manager, without a
// front document, or when the front document is not a script.
OVScript* GetFrontScript(OVDisplayMgr* manager);
// The same with the installed manager.
OVScript* GetFrontScript();
