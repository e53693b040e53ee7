/*
 * Keeps the table from type name to creator and wraps dynamic objects for keyed streaming. Writing
 * and reading each put a short-lived helper object under a prefixed key; the reading one looks
 * creators up in the shared table, so types must be registered before they are read.
 */
#include "OVDynamicStreamRegistry.h"

#include "OVDynamicHelperStreamInputObject.h"
#include "OVDynamicHelperStreamOutputObject.h"
#include "OVNamedValue.h"

namespace {

std::string GetDynamicObjectKey(const std::string& key)
{
    // Key "Style" becomes "DynamicObject_Style"; both directions build it here, so they agree.
    return "DynamicObject_" + key;
}

} // namespace

OVDynamicStreamRegistry& GetDynamicStreamRegistry()
{
    static OVDynamicStreamRegistry registry;
    return registry;
}

void RegisterDynamicStreamObject(const std::string& typeName, OVDynamicStreamObjectCreator* creator)
{
    GetDynamicStreamRegistry()[typeName] = creator;
}

void WriteDynamicObject(OVOStream& stream, OVDynamicStreamObject& object, const std::string& key)
{
    OVDynamicHelperStreamOutputObject helper(&object);
    WriteNamedObject(stream, GetDynamicObjectKey(key), helper);
}

std::unique_ptr<OVDynamicStreamObject> ReadDynamicObject(OVIStream& stream, const std::string& key)
{
    OVDynamicHelperStreamInputObject helper(&GetDynamicStreamRegistry());
    ReadNamedObject(stream, GetDynamicObjectKey(key), helper);
    // The helper dies on return, so the object is moved out to the caller.
    return helper.TakeObject();
}
