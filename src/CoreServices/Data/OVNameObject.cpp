/*
 * Streams a name as a single string with no label, and compares names without regard to case.
 */
#include "OVNameObject.h"

#include "OVIStream.h"
#include "OVOStream.h"
#include "OVStringUtilities.h"

OVNameObject::OVNameObject() = default;

OVNameObject::OVNameObject(const std::string& name) : mName(name) {}

OVNameObject::~OVNameObject() = default;

void OVNameObject::Read(OVIStream& stream)
{
    stream.ReadStdString(mName);
}

void OVNameObject::Write(OVOStream& stream)
{
    stream.WriteStdString(mName);
}

std::string OVNameObject::GetName() const
{
    return mName;
}

void OVNameObject::SetName(const std::string& name)
{
    mName = name;
}

bool OVNameObject::IsSameName(const OVNameObject& a, const OVNameObject& b)
{
    // "Layer" and "LAYER" count as the same name here, though each keeps its own spelling.
    return EqualsNoCase(a.GetName(), b.GetName());
}

bool OVNameObject::IsNameLess(const OVNameObject& a, const OVNameObject& b)
{
    // Names that compare as equal are not less either way round, as a sort's ordering test
    // requires.
    return CompareNoCase(a.GetName(), b.GetName()) < 0;
}
