#pragma once

#include "OVSetMember.h"
#include "OVStreamObject.h"

#include <string>
#include <vector>

// A small set of names, each with an on/off flag, in the order they were
// first added. Names are kept in capitals (Mac OS Roman case pairs), so
// letter case never tells two names apart.
class OVSet : public OVStreamObject
{
public:
    OVSet();
    ~OVSet() override;

    // Streamed as a list of members ("VectorSize", "Object_1" ...).
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // Adds the name with its flag on, unless it is there already.
    void AddName(const std::string& name);
    // Adds the name when absent, then sets its flag.
    void SetFlag(const std::string& name, bool flag);
    void TurnOn(const std::string& name);
    void TurnOff(const std::string& name);
    // Adds the name (flag on) when absent, then answers its flag.
    bool GetFlag(const std::string& name);
    bool Contains(const std::string& name) const;
    // Whether the name is a member with its flag on; adds nothing.
    bool IsOn(const std::string& name) const;

    const std::vector<OVSetMember>& GetMembers() const { return mMembers; }

private:
    OVSetMember* Find(const std::string& upperName);
    const OVSetMember* Find(const std::string& upperName) const;
    OVSetMember& FindOrAdd(const std::string& name);

    std::vector<OVSetMember> mMembers;
};
