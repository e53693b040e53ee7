#pragma once

#include <memory>

class OVKeyEvent;
class OVKeyHandler;
class OVNavigationKeyHandlerFactory;
class OVTextPane;

// Chooses the handler of a key in a text pane: arrow and page keys go to the
// navigation factory, every other key to the text as typing. Without a
// navigation factory the engine moves the caret for the arrow keys and the
// text's own navigation takes Home, End, Page Up and Page Down.
class OVKeyHandlerFactory
{
public:
    // Takes the navigation factory, which may be null.
    explicit OVKeyHandlerFactory(OVNavigationKeyHandlerFactory* navigation = nullptr);
    virtual ~OVKeyHandlerFactory();

    OVKeyHandlerFactory(const OVKeyHandlerFactory&) = delete;
    OVKeyHandlerFactory& operator=(const OVKeyHandlerFactory&) = delete;

    // A new handler, owned by the caller.
    virtual OVKeyHandler* CreateKeyHandler(OVTextPane* pane, const OVKeyEvent& event);

    OVNavigationKeyHandlerFactory* GetNavigationFactory() const { return mNavigation.get(); }

private:
    std::unique_ptr<OVNavigationKeyHandlerFactory> mNavigation;
};
