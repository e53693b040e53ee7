#pragma once

#include <cstdint>

class OVIStream;
class OVOStream;

// A growable byte buffer with a current position: the in-memory image of
// documents, clipboard data and preference values. It never reports an error:
// reads past the end yield fewer bytes and positions are clamped to the length.
class OVMemObject
{
public:
    // A capacity of 0 becomes 1. The buffer grows by at least growthStep.
    OVMemObject(std::int32_t capacity, std::int32_t growthStep);
    OVMemObject(const OVMemObject&) = delete;
    OVMemObject& operator=(const OVMemObject&) = delete;
    virtual ~OVMemObject();

    virtual void Write(const void* source, std::int32_t length);
    // Copies at most length bytes; the caller is not told how many came.
    virtual void Read(void* destination, std::int32_t length);
    virtual bool IsAtEnd() const;
    virtual std::int32_t GetPosition() const;
    // Clamped to the length.
    virtual void SetPosition(std::int32_t position);
    virtual std::int32_t GetLength() const;
    // Bytes exposed by growing are not cleared.
    virtual void SetLength(std::int32_t length);
    // Cuts the buffer at the position.
    virtual void Truncate();
    virtual void Delete(std::int32_t count);
    virtual void Insert(const void* source, std::int32_t length);

    // Valid until the buffer next grows.
    char* GetData() { return mData; }
    const char* GetData() const { return mData; }
    std::int32_t GetCapacity() const { return mCapacity; }
    void Reserve(std::int32_t needed);

private:
    char* mData;
    std::int32_t mCapacity;
    std::int32_t mLength;
    std::int32_t mGrowthStep;
    std::int32_t mPosition;
};

// A memory object in a stream: its length as a 32-bit integer, then its bytes.
// Reading replaces the whole buffer and leaves it at position 0; a stored length that is negative
// or runs past the bytes the stream has left throws "Corrupted file".
void WriteMemObject(OVOStream& stream, const OVMemObject& memory);
void ReadMemObject(OVIStream& stream, OVMemObject& memory);
