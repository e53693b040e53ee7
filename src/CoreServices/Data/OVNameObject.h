#pragma once

#include "OVStreamObject.h"

#include <string>

// A stream object known by a name the user types or sees (Mac OS Roman
// bytes). Stored as the bare name; compared without regard to letter case.
class OVNameObject : public OVStreamObject
{
public:
    OVNameObject();
    explicit OVNameObject(const std::string& name);
    ~OVNameObject() override;

    // The name is the whole value, without a key.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    virtual std::string GetName() const;
    virtual void SetName(const std::string& name);

    // Same length and equal ignoring case.
    static bool IsSameName(const OVNameObject& a, const OVNameObject& b);
    // Whether a sorts before b ignoring case.
    static bool IsNameLess(const OVNameObject& a, const OVNameObject& b);

protected:
    std::string mName;
};
