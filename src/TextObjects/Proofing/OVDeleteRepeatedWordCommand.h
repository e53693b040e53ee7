#pragma once

#include "OVSpellingCommand.h"

// Delete Repeated Word: the second of two equal words goes.
class OVDeleteRepeatedWordCommand : public OVSpellingCommand
{
public:
    explicit OVDeleteRepeatedWordCommand(OVTextPane* pane);
    ~OVDeleteRepeatedWordCommand() override;

    bool Execute() override;
};
