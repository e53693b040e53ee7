#pragma once

#include "OVDynamicStreamObject.h"

#include <map>
#include <memory>
#include <string>

class OVDynamicStreamObjectCreator;
class OVIStream;
class OVOStream;

// The process-wide creators of dynamic stream objects, by type name. The
// creators are not owned.
using OVDynamicStreamRegistry = std::map<std::string, OVDynamicStreamObjectCreator*>;

// Made on first use, destroyed at exit.
OVDynamicStreamRegistry& GetDynamicStreamRegistry();

// Sets (or replaces) the creator of a type name.
void RegisterDynamicStreamObject(const std::string& typeName,
                                 OVDynamicStreamObjectCreator* creator);

// Writes the object as the keyed object "DynamicObject_" + key whose body is
// the keyed type name "Type" followed by the object's own values.
void WriteDynamicObject(OVOStream& stream, OVDynamicStreamObject& object, const std::string& key);

// Reads what WriteDynamicObject wrote under the key: a new object of the
// stored type, or null when the key or the object is absent. A type name
// without a creator throws OVAssert.
std::unique_ptr<OVDynamicStreamObject> ReadDynamicObject(OVIStream& stream, const std::string& key);
