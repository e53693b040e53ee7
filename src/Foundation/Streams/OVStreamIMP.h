#pragma once

#include <cstdint>

// A byte store under a stream: bytes with a size and a current position.
class OVStreamIMP
{
public:
    OVStreamIMP() = default;
    OVStreamIMP(const OVStreamIMP&) = delete;
    OVStreamIMP& operator=(const OVStreamIMP&) = delete;
    virtual ~OVStreamIMP();

    virtual std::int32_t GetPosition() const = 0;
    virtual void SetPosition(std::int32_t position) = 0;
    virtual std::int32_t GetSize() const = 0;
    virtual void SetSize(std::int32_t size) = 0;
    // Copy up to length bytes from the position and advance. A store that
    // cannot be read or written throws OVAssert.
    virtual void Read(void* destination, std::int32_t length);
    virtual void Write(const void* source, std::int32_t length);
};
