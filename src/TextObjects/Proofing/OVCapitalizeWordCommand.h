#pragma once

#include "OVSpellingCommand.h"

// Capitalize Word: the problem word gets its capital.
class OVCapitalizeWordCommand : public OVSpellingCommand
{
public:
    explicit OVCapitalizeWordCommand(OVTextPane* pane);
    ~OVCapitalizeWordCommand() override;

    bool Execute() override;
};
