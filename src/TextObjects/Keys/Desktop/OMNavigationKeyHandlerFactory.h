#pragma once

#include "OVNavigationKeyHandlerFactory.h"

// The navigation keys of the desktop's text panes: with "Navigation Keys
// Mimic Word" on (the default), Ctrl and Alt move by word and paragraph and
// Home, End and the page keys move the caret; with it off, Ctrl moves to
// line and text ends, Alt by word and paragraph, and Home, End and the page
// keys only scroll. The preference is read at every key.
class OMNavigationKeyHandlerFactory : public OVNavigationKeyHandlerFactory
{
public:
    OMNavigationKeyHandlerFactory() = default;
    ~OMNavigationKeyHandlerFactory() override;

    OVKeyHandler* CreateRightArrowHandler(const OVKeyEvent& event, OVTextPane* pane) override;
    OVKeyHandler* CreateLeftArrowHandler(const OVKeyEvent& event, OVTextPane* pane) override;
    OVKeyHandler* CreateUpArrowHandler(const OVKeyEvent& event, OVTextPane* pane) override;
    OVKeyHandler* CreateDownArrowHandler(const OVKeyEvent& event, OVTextPane* pane) override;
    OVKeyHandler* CreateHomeHandler(const OVKeyEvent& event, OVTextPane* pane) override;
    OVKeyHandler* CreateEndHandler(const OVKeyEvent& event, OVTextPane* pane) override;
    OVKeyHandler* CreatePageUpHandler(const OVKeyEvent& event, OVTextPane* pane) override;
    OVKeyHandler* CreatePageDownHandler(const OVKeyEvent& event, OVTextPane* pane) override;
    bool MimicsWordNavigation() override;
};
