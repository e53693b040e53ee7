#pragma once

#include "OVAbstractSingleton.h"

class OVDisplayPane;
class OVNotificationCenter;
class OVQuireDocument;
class OVSplitView;
class OVTextDisplay;

// Which document window is in front, and what it shows: menu commands,
// dialogs and panels act on its active pane, its text and its document. The
// platform's manager is the one instance; every answer is null (or false)
// while no document window is in front.
class OVDisplayMgr : public OVAbstractSingleton<OVDisplayMgr>
{
public:
    OVDisplayMgr() = default;
    ~OVDisplayMgr() override;

    OVDisplayMgr(const OVDisplayMgr&) = delete;
    OVDisplayMgr& operator=(const OVDisplayMgr&) = delete;

    // The active pane of a script window, the one pane of a rich-text
    // window; null for any other window.
    virtual OVDisplayPane* GetFrontDisplayPane() = 0;
    // The text display of the front window's pane, whatever the window.
    virtual OVTextDisplay* GetFrontTextPane() = 0;
    virtual OVQuireDocument* GetFrontDocument() = 0;
    // Null unless a script window is in front.
    virtual OVSplitView* GetFrontSplitView() = 0;
    virtual bool IsFrontScriptWindow() = 0;
    // Starts following the document windows; nothing here.
    virtual void StartObserving(OVNotificationCenter& centre);
};
