#pragma once

#include "OVScriptKeyHandlerFactoryMaker.h"

#include <functional>

class OVNavigationKeyHandlerFactory;

// Gives script panes the typing aids' key-handler factory.
class OVScriptPaneKeyHandlerFactoryMaker : public OVScriptKeyHandlerFactoryMaker
{
public:
    // Each factory gets a navigation factory of its own from the maker;
    // without one the engine moves the caret for the arrow keys.
    using NavigationMaker = std::function<OVNavigationKeyHandlerFactory*()>;

    explicit OVScriptPaneKeyHandlerFactoryMaker(NavigationMaker navigation = {});

    OVKeyHandlerFactory* MakeFactory(OVSPText& text) override;

    // Installs a maker as the script panes' (the program's start-up), and
    // takes it away again.
    static void Install(NavigationMaker navigation = {});
    static void Remove();

private:
    NavigationMaker mNavigation;
};
