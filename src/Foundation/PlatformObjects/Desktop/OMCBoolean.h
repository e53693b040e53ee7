#pragma once

#include "OMCRef.h"

// One of the two shared boolean constants, borrowed.
class OMCBoolean : public OMCRef<const bool>
{
public:
    explicit OMCBoolean(bool value);
};
