/*
 * Adapts a memory object to the byte-store interface by forwarding calls to it, keeping no
 * position or size here, so stream calls and direct calls move the same position.
 */
#include "OVMemStreamIMP.h"

#include "OVMemObject.h"

// Only a reference is kept, so the memory object must outlive this store.
OVMemStreamIMP::OVMemStreamIMP(OVMemObject& memory) : mMemory(memory) {}

OVMemStreamIMP::~OVMemStreamIMP() = default;

std::int32_t OVMemStreamIMP::GetPosition() const
{
    return mMemory.GetPosition();
}

void OVMemStreamIMP::SetPosition(std::int32_t position)
{
    mMemory.SetPosition(position);
}

std::int32_t OVMemStreamIMP::GetSize() const
{
    return mMemory.GetLength();
}

void OVMemStreamIMP::SetSize(std::int32_t size)
{
    mMemory.SetLength(size);
}

void OVMemStreamIMP::Read(void* destination, std::int32_t length)
{
    mMemory.Read(destination, length);
}

void OVMemStreamIMP::Write(const void* source, std::int32_t length)
{
    mMemory.Write(source, length);
}
