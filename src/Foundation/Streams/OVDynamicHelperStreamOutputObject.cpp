/*
 * Writes the type name ahead of the object's values, because the reading helper needs the name to
 * create the object before it can read them.
 */
#include "OVDynamicHelperStreamOutputObject.h"

#include "OVDynamicStreamObject.h"
#include "OVNamedValue.h"

OVDynamicHelperStreamOutputObject::OVDynamicHelperStreamOutputObject(OVDynamicStreamObject* object)
    : mObject(object)
{}

OVDynamicHelperStreamOutputObject::~OVDynamicHelperStreamOutputObject() = default;

void OVDynamicHelperStreamOutputObject::Read(OVIStream&) {}

void OVDynamicHelperStreamOutputObject::Write(OVOStream& stream)
{
    WriteNamedValue(stream, "Type", mObject->GetTypeName());
    mObject->Write(stream);
}
