#pragma once

#include "OVStringResourceImp.h"

// A numbered text answered by the installed bundle string tables.
class OMStringResource : public OVStringResourceImp
{
public:
    explicit OMStringResource(int id);

    // Empty when the installed manager is not the bundle's (or none is).
    std::string GetString() const override;
};
