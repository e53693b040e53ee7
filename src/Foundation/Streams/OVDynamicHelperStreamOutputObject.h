#pragma once

#include "OVStreamObject.h"

class OVDynamicStreamObject;

// Writes a dynamic object: its type name under "Type", then the object's own
// values in the same frame.
class OVDynamicHelperStreamOutputObject : public OVStreamObject
{
public:
    // The object is not owned.
    explicit OVDynamicHelperStreamOutputObject(OVDynamicStreamObject* object);
    ~OVDynamicHelperStreamOutputObject() override;

    // Writing only: reads nothing.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

private:
    OVDynamicStreamObject* mObject;
};
