#pragma once

#include "OVCommandImp.h"

// Help > Orvane Help: the online manual.
class OVHelpCommand : public OVCommandImp
{
public:
    // Opens the manual (reporting "OV User Guide"); always handled.
    bool Execute() override;
};
