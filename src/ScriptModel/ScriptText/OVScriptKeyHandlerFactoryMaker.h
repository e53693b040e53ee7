#pragma once

#include <memory>

class OVKeyHandlerFactory;
class OVSPText;

// Makes the key-handler factory of a pane that shows a script text: Tab,
// Return and the blank get their script behaviour there. The typing aids,
// above the views, install the maker at start-up; a script pane asks for a
// factory whenever a script text is plugged into it. Without a maker the
// pane keeps the plain text factory.
class OVScriptKeyHandlerFactoryMaker
{
public:
    OVScriptKeyHandlerFactoryMaker() = default;
    OVScriptKeyHandlerFactoryMaker(const OVScriptKeyHandlerFactoryMaker&) = delete;
    OVScriptKeyHandlerFactoryMaker& operator=(const OVScriptKeyHandlerFactoryMaker&) = delete;
    virtual ~OVScriptKeyHandlerFactoryMaker();

    // A new factory for the panes of the text; the caller owns it.
    virtual OVKeyHandlerFactory* MakeFactory(OVSPText& text) = 0;

    // Takes the maker; null removes the installed one.
    static void Install(std::unique_ptr<OVScriptKeyHandlerFactoryMaker> maker);
    static OVScriptKeyHandlerFactoryMaker* GetInstalled();
};
