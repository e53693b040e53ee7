#pragma once

#include "OVDynamicStreamObject.h"

#include <memory>

// Makes new objects of one registered dynamic type.
class OVDynamicStreamObjectCreator
{
public:
    virtual ~OVDynamicStreamObjectCreator();

    virtual std::unique_ptr<OVDynamicStreamObject> Create() = 0;
};
