#pragma once

#include <cstdint>

class OVIStream;
class OVOStream;

// Anything that saves itself as a sequence of keyed values. The object id is
// -1 for an ordinary object, or a four-character tag packed big-endian that
// data streams chain through the file so a reader can find the object again.
class OVStreamObject
{
public:
    OVStreamObject();
    explicit OVStreamObject(std::int32_t objectID);
    OVStreamObject(const OVStreamObject&) = default;
    OVStreamObject& operator=(const OVStreamObject&) = default;
    virtual ~OVStreamObject();

    virtual void Read(OVIStream& stream) = 0;
    virtual void Write(OVOStream& stream) = 0;

    std::int32_t GetObjectID() const { return mObjectID; }
    void SetObjectID(std::int32_t objectID) { mObjectID = objectID; }

protected:
    std::int32_t mObjectID;
};
