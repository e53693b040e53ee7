// The binary data streams: the signature, the chain of tagged records, frames,
// strings, vectors, lists, memory objects and the document header, read from
// a saved document's bytes (OVIDataStream) and, as clipboard data and
// preference blobs are read, from a plain stream (OVIStream).

#include "AppSupport.h"
#include "FuzzSupport.h"
#include "OVFourCharCode.h"
#include "OVIDataStream.h"
#include "StoredObjects.h"

namespace {

void ReadDocument(OVIStream& stream)
{
    StoredObjects objects;
    objects.Read(stream);
    BinaryExtras extras;
    stream.ReadObject(extras);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    RunReader([&] {
        OVIDataStream stream(*memory);
        stream.HasSignature();
        stream.HasAlternateSignature();
        if (!stream.FindSignature())
            return;
        ReadDocument(stream);
        // Tagged objects are found through the chain, wherever they stand.
        StoredObjects found;
        stream.ReadObjectWithID(found.mHeader, OVFourCharCode(kHeaderTag).GetCode());
        stream.ReadObjectWithID(found.mFont, OVFourCharCode(kFontTag).GetCode());
        stream.ReadObjectWithID(found.mLists, OVFourCharCode(kListsTag).GetCode());
    });
    RunReader([&] {
        OVIStream stream(*memory);
        ReadDocument(stream);
    });
    return 0;
}
