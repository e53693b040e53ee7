#include "OVScriptPaneKeyHandlerFactoryMaker.h"

#include "OVScriptPaneKeyHandlerFactory.h"

#include <memory>

OVKeyHandlerFactory* OVScriptPaneKeyHandlerFactoryMaker::MakeFactory(OVSPText& text)
{
    // The engine moves the caret for the arrow and page keys until the
    // typing aids bring their navigators.
    return new OVScriptPaneKeyHandlerFactory(text, nullptr);
}

void OVScriptPaneKeyHandlerFactoryMaker::Install()
{
    OVScriptKeyHandlerFactoryMaker::Install(std::make_unique<OVScriptPaneKeyHandlerFactoryMaker>());
}

void OVScriptPaneKeyHandlerFactoryMaker::Remove()
{
    OVScriptKeyHandlerFactoryMaker::Install(nullptr);
}
