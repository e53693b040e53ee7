#pragma once

#include <string>

class OVIStream;
class OVOStream;

// An object whose class is decided at run time: it is streamed behind its
// registered type name, and reading makes an object of that type through the
// creator registered for the name.
class OVDynamicStreamObject
{
public:
    OVDynamicStreamObject() = default;
    explicit OVDynamicStreamObject(const std::string& typeName) : mTypeName(typeName) {}
    virtual ~OVDynamicStreamObject();

    virtual void Read(OVIStream& stream) = 0;
    virtual void Write(OVOStream& stream) = 0;

    const std::string& GetTypeName() const { return mTypeName; }
    void SetTypeName(const std::string& typeName) { mTypeName = typeName; }

private:
    std::string mTypeName;
};
