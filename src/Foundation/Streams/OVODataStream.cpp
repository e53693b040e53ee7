/*
 * Opens a document with a signature and a head link, then chains tagged objects by patching the
 * previous link as each record begins. mLastLinkPosition carries the place to patch from one
 * WriteObject call to the next.
 */
#include "OVODataStream.h"

#include "OVStreamObject.h"
#include "OVStreamSignature.h"

OVODataStream::OVODataStream(OVMemObject& memory) : OVOStream(memory), mLastLinkPosition(-1)
{
    OVODataStream::Rewind();
}

OVODataStream::OVODataStream(OVFileStream& file) : OVOStream(file), mLastLinkPosition(-1)
{
    OVODataStream::Rewind();
}

OVODataStream::~OVODataStream() = default;

void OVODataStream::Rewind()
{
    StartStream(GetDataStreamSignature());
}

void OVODataStream::RewindAlternate()
{
    StartStream(GetSecureDataStreamSignature());
}

void OVODataStream::StartStream(std::uint32_t signature)
{
    OVOStream::Rewind();
    WriteUnsigned(signature);
    mLastLinkPosition = GetPosition();
    WriteLong(-1);
}

OVOStream& OVODataStream::WriteObject(OVStreamObject& object)
{
    const std::int32_t objectID = object.GetObjectID();
    if (objectID == -1) {
        WriteLong(-1);
        WriteLong(-1);
    } else {
        // Point the previous tagged record (or the head link) here.
        const std::int32_t recordStart = GetPosition();
        // The head link sits at 4, so a first tagged record at 8 writes 8 there; a tagged object
        // inside its body then patches offset 8.
        SetPosition(mLastLinkPosition);
        WriteLong(recordStart);
        SetPosition(recordStart);
        // Set before the body is written, so nested objects link from this record.
        mLastLinkPosition = recordStart;
        WriteLong(-1);
        WriteLong(objectID);
    }
    return OVOStream::WriteObject(object);
}
