#pragma once

#include "OVScriptKeyHandlerFactoryMaker.h"

// Gives script panes the typing aids' key-handler factory.
class OVScriptPaneKeyHandlerFactoryMaker : public OVScriptKeyHandlerFactoryMaker
{
public:
    OVKeyHandlerFactory* MakeFactory(OVSPText& text) override;

    // Installs a maker as the script panes' (the program's start-up), and
    // takes it away again.
    static void Install();
    static void Remove();
};
