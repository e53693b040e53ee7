#pragma once

#include "OVStreamObject.h"

// Fills an argument position that an edit does not use. It has nothing to
// say, so a stream holds it as an empty frame.
class OVNullStreamObject : public OVStreamObject
{
public:
    OVNullStreamObject();
    ~OVNullStreamObject() override;

    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;
};
