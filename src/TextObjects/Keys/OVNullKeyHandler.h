#pragma once

#include "OVKeyHandler.h"

// A key refused: nothing happens and the key counts as not handled.
class OVNullKeyHandler : public OVKeyHandler
{
public:
    OVNullKeyHandler() = default;
    ~OVNullKeyHandler() override;

    bool HandleKey() override;
};
