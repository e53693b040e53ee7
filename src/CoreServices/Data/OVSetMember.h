#pragma once

#include "OVStreamObject.h"

#include <string>

// One name of an OVSet with its on/off flag.
class OVSetMember : public OVStreamObject
{
public:
    OVSetMember();
    OVSetMember(const std::string& name, bool flag);
    ~OVSetMember() override;

    // The name, then the flag, without keys.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::string mName;
    bool mFlag;
};
