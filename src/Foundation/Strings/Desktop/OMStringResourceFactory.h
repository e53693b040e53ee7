#pragma once

#include "OVStringResourceFactory.h"

// Makes numbered texts that the bundle string tables answer.
class OMStringResourceFactory : public OVStringResourceFactory
{
public:
    std::unique_ptr<OVStringResourceImp> CreateStringResource(int id) override;
};
