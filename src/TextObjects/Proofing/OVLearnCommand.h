#pragma once

#include "OVSpellingCommand.h"

// Learn: the problem word joins the user dictionary.
class OVLearnCommand : public OVSpellingCommand
{
public:
    explicit OVLearnCommand(OVTextPane* pane);
    ~OVLearnCommand() override;

    bool Execute() override;
};
