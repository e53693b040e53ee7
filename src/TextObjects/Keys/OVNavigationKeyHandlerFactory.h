#pragma once

class OVKeyEvent;
class OVKeyHandler;
class OVTextPane;

// Chooses the handler of an arrow or page key; a subclass gives each key its
// navigator. Every handler is new and owned by the caller.
class OVNavigationKeyHandlerFactory
{
public:
    OVNavigationKeyHandlerFactory() = default;
    virtual ~OVNavigationKeyHandlerFactory();

    OVNavigationKeyHandlerFactory(const OVNavigationKeyHandlerFactory&) = delete;
    OVNavigationKeyHandlerFactory& operator=(const OVNavigationKeyHandlerFactory&) = delete;

    // By the key: the matching Create... below; any other key gets a
    // navigator that reports it as not handled.
    virtual OVKeyHandler* CreateKeyHandler(OVTextPane* pane, const OVKeyEvent& event);

    virtual OVKeyHandler* CreateRightArrowHandler(const OVKeyEvent& event, OVTextPane* pane) = 0;
    virtual OVKeyHandler* CreateLeftArrowHandler(const OVKeyEvent& event, OVTextPane* pane) = 0;
    virtual OVKeyHandler* CreateUpArrowHandler(const OVKeyEvent& event, OVTextPane* pane) = 0;
    virtual OVKeyHandler* CreateDownArrowHandler(const OVKeyEvent& event, OVTextPane* pane) = 0;
    virtual OVKeyHandler* CreateHomeHandler(const OVKeyEvent& event, OVTextPane* pane) = 0;
    virtual OVKeyHandler* CreateEndHandler(const OVKeyEvent& event, OVTextPane* pane) = 0;
    virtual OVKeyHandler* CreatePageUpHandler(const OVKeyEvent& event, OVTextPane* pane) = 0;
    virtual OVKeyHandler* CreatePageDownHandler(const OVKeyEvent& event, OVTextPane* pane) = 0;
    // Whether the navigation keys move as in common word processors.
    virtual bool MimicsWordNavigation() = 0;
};
