/*
 * Forwards store operations to a file stream held by plain pointer. The destructor does not delete
 * it, so the file stream must outlive this store.
 */
#include "OVFileStreamIMP.h"

#include "OVAssert.h"
#include "OVFileStream.h"

OVFileStreamIMP::OVFileStreamIMP(OVFileStream* stream) : mStream(stream) {}

OVFileStreamIMP::~OVFileStreamIMP() = default;

std::int32_t OVFileStreamIMP::GetPosition() const
{
    return mStream->GetPosition();
}

void OVFileStreamIMP::SetPosition(std::int32_t position)
{
    OV_ASSERT(position <= mStream->GetSize());
    // A move to the present position ends here without reaching the file stream; SetSize filters
    // out an unchanged size the same way.
    if (position == mStream->GetPosition())
        return;
    mStream->SetPosition(position);
}

std::int32_t OVFileStreamIMP::GetSize() const
{
    return mStream->GetSize();
}

void OVFileStreamIMP::SetSize(std::int32_t size)
{
    if (size != mStream->GetSize())
        mStream->SetSize(size);
}

void OVFileStreamIMP::Read(void* destination, std::int32_t length)
{
    mStream->Read(destination, length);
}

void OVFileStreamIMP::Write(const void* source, std::int32_t length)
{
    mStream->Write(source, length);
}
