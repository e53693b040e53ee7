#pragma once

#include "OVCommandImp.h"

// Help > Online Projects Site: the web site of the online project service.
class OVConnectCommand : public OVCommandImp
{
public:
    // Opens the site; always handled.
    bool Execute() override;
};
