/*
 * Rebuilds an object whose class is known only from the stream: the type name selects a creator,
 * the creator makes the object, and the object reads itself. The result waits in mObject until
 * TakeObject moves it out.
 */
#include "OVDynamicHelperStreamInputObject.h"

#include "OVAssert.h"
#include "OVDynamicStreamObjectCreator.h"
#include "OVNamedValue.h"

OVDynamicHelperStreamInputObject::OVDynamicHelperStreamInputObject(
    OVDynamicStreamRegistry* registry)
    : mRegistry(registry)
{}

OVDynamicHelperStreamInputObject::~OVDynamicHelperStreamInputObject() = default;

void OVDynamicHelperStreamInputObject::Read(OVIStream& stream)
{
    std::string typeName;
    ReadNamedStdString(stream, "Type", typeName);
    const auto found = mRegistry->find(typeName);
    // A name registered with a null creator is refused just like an unknown name.
    if (found == mRegistry->end() || found->second == nullptr)
        throw OVAssert(__LINE__, __FILE__);
    mObject = found->second->Create();
    OV_ASSERT(mObject != nullptr);
    mObject->Read(stream);
}

void OVDynamicHelperStreamInputObject::Write(OVOStream&) {}
