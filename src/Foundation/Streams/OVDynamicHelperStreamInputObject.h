#pragma once

#include "OVDynamicStreamObject.h"
#include "OVDynamicStreamRegistry.h"
#include "OVStreamObject.h"

#include <memory>

// Reads a dynamic object: the type name under "Type", a new object of that
// type from the registry's creator, then the object's own values.
class OVDynamicHelperStreamInputObject : public OVStreamObject
{
public:
    explicit OVDynamicHelperStreamInputObject(OVDynamicStreamRegistry* registry);
    ~OVDynamicHelperStreamInputObject() override;

    // A type name without a creator throws OVAssert and creates nothing.
    void Read(OVIStream& stream) override;
    // Reading only: writes nothing.
    void Write(OVOStream& stream) override;

    // The object made by reading, or null; the caller takes it over.
    std::unique_ptr<OVDynamicStreamObject> TakeObject() { return std::move(mObject); }

private:
    OVDynamicStreamRegistry* mRegistry;
    std::unique_ptr<OVDynamicStreamObject> mObject;
};
