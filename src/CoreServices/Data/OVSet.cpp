/*
 * Holds the flagged names in a vector that is searched from the front, which keeps the order of
 * adding. The public methods put a name in capitals before the search, then go through Find when
 * they must add nothing and through FindOrAdd otherwise. Streaming wraps the same vector.
 */
#include "OVSet.h"

#include "OVIStream.h"
#include "OVMacRoman.h"
#include "OVOStream.h"
#include "OVStreamObjectVector.h"

OVSet::OVSet() = default;

OVSet::~OVSet() = default;

void OVSet::Read(OVIStream& stream)
{
    OVStreamObjectVector<OVSetMember> members(&mMembers);
    stream.ReadObject(members);
}

void OVSet::Write(OVOStream& stream)
{
    OVStreamObjectVector<OVSetMember> members(&mMembers);
    stream.WriteObject(members);
}

void OVSet::AddName(const std::string& name)
{
    FindOrAdd(name);
}

void OVSet::SetFlag(const std::string& name, bool flag)
{
    FindOrAdd(name).mFlag = flag;
}

void OVSet::TurnOn(const std::string& name)
{
    SetFlag(name, true);
}

void OVSet::TurnOff(const std::string& name)
{
    SetFlag(name, false);
}

// An absent name answers true, since it is added with its flag on; IsOn answers false for it.
bool OVSet::GetFlag(const std::string& name)
{
    return FindOrAdd(name).mFlag;
}

bool OVSet::Contains(const std::string& name) const
{
    return Find(OVMacRoman::ToUpper(name)) != nullptr;
}

bool OVSet::IsOn(const std::string& name) const
{
    const OVSetMember* member = Find(OVMacRoman::ToUpper(name));
    return member != nullptr && member->mFlag;
}

OVSetMember* OVSet::Find(const std::string& upperName)
{
    for (OVSetMember& member : mMembers) {
        if (member.mName == upperName)
            return &member;
    }
    return nullptr;
}

const OVSetMember* OVSet::Find(const std::string& upperName) const
{
    return const_cast<OVSet*>(this)->Find(upperName);
}

// The reference holds only until another name is added, as the vector may then move its members.
OVSetMember& OVSet::FindOrAdd(const std::string& name)
{
    const std::string upperName = OVMacRoman::ToUpper(name);
    if (OVSetMember* member = Find(upperName))
        return *member;
    mMembers.emplace_back(upperName, true);
    return mMembers.back();
}
