#pragma once

#include "OVCorlanAddCommand.h"

// Item 6003 while signed out: the sign-in dialog with the add message runs
// first, and the add sheet follows only when the writer is then signed in.
class OVCorlanSignInToAddCommand : public OVCorlanAddCommand
{
public:
    using OVCorlanAddCommand::OVCorlanAddCommand;

    bool Execute() override;
};

// The command of item 6003 for the document: the add command while signed
// in, else the sign-in-first one.
OVCommandImp* MakeCorlanAddCommand(OVQuireDocument& document);
