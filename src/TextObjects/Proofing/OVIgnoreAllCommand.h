#pragma once

#include "OVSpellingCommand.h"

// Ignore All: the problem word is fine in every case form.
class OVIgnoreAllCommand : public OVSpellingCommand
{
public:
    explicit OVIgnoreAllCommand(OVTextPane* pane);
    ~OVIgnoreAllCommand() override;

    bool Execute() override;
};
