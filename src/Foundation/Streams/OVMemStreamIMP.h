#pragma once

#include "OVStreamIMP.h"

class OVMemObject;

// The byte store over a memory object that the caller owns.
class OVMemStreamIMP : public OVStreamIMP
{
public:
    explicit OVMemStreamIMP(OVMemObject& memory);
    ~OVMemStreamIMP() override;

    std::int32_t GetPosition() const override;
    // Clamped to the length.
    void SetPosition(std::int32_t position) override;
    std::int32_t GetSize() const override;
    void SetSize(std::int32_t size) override;
    void Read(void* destination, std::int32_t length) override;
    void Write(const void* source, std::int32_t length) override;

    // The memory the bytes are in.
    OVMemObject& GetMemObject() const { return mMemory; }

private:
    OVMemObject& mMemory;
};
