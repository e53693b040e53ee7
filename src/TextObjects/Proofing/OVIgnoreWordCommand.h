#pragma once

#include "OVSpellingCommand.h"

// Ignore Word: the problem word is fine here.
class OVIgnoreWordCommand : public OVSpellingCommand
{
public:
    explicit OVIgnoreWordCommand(OVTextPane* pane);
    ~OVIgnoreWordCommand() override;

    bool Execute() override;
};
