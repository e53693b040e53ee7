// The XML streams: a document read into the stream objects the program reads
// from XML (OVXMLIStream), as the XML writer stores them.

#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVXMLIStream.h"
#include "StoredObjects.h"
#include "XercesLargeBlocks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartXercesWithLargeBlocksKept();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    RunReader([&] {
        OVXMLIStream stream(*memory);
        stream.CountElements();
        StoredObjects objects;
        objects.Read(stream);
    });
    return 0;
}
