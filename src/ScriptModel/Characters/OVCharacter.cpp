/*
 * Stores a character as its base class part followed by the actor's name; Read must take the two
 * in the order in which Write puts them.
 */
#include "OVCharacter.h"

#include "OVIStream.h"
#include "OVOStream.h"

OVCharacter::OVCharacter() = default;

OVCharacter::OVCharacter(const std::string& name) : OVNameObject(name) {}

OVCharacter::OVCharacter(const OVNameObject& nameObject) : OVNameObject(nameObject.GetName())
{
    mObjectID = nameObject.GetObjectID();
}

OVCharacter::~OVCharacter() = default;

void OVCharacter::Read(OVIStream& stream)
{
    OVNameObject::Read(stream);
    stream.ReadStdString(mActor);
}

void OVCharacter::Write(OVOStream& stream)
{
    OVNameObject::Write(stream);
    stream.WriteStdString(mActor);
}
