/*
 * Supplies a key-handler factory for a script text and registers itself through the base class as
 * the source of such factories.
 */
#include "OVScriptPaneKeyHandlerFactoryMaker.h"

#include "OVScriptPaneKeyHandlerFactory.h"

#include <memory>
#include <utility>

OVScriptPaneKeyHandlerFactoryMaker::OVScriptPaneKeyHandlerFactoryMaker(NavigationMaker navigation)
    : mNavigation(std::move(navigation))
{}

OVKeyHandlerFactory* OVScriptPaneKeyHandlerFactoryMaker::MakeFactory(OVSPText& text)
{
    // Calling an empty std::function would throw, so it is tested first.
    return new OVScriptPaneKeyHandlerFactory(text, mNavigation ? mNavigation() : nullptr);
}

void OVScriptPaneKeyHandlerFactoryMaker::Install(NavigationMaker navigation)
{
    // The base class's name is needed here: a plain Install would find this class's own function.
    OVScriptKeyHandlerFactoryMaker::Install(
        std::make_unique<OVScriptPaneKeyHandlerFactoryMaker>(std::move(navigation)));
}

void OVScriptPaneKeyHandlerFactoryMaker::Remove()
{
    OVScriptKeyHandlerFactoryMaker::Install(nullptr);
}
