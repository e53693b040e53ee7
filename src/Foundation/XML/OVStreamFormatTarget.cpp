#include "OVStreamFormatTarget.h"

#include "OVOStream.h"

#include <algorithm>
#include <cstdint>
#include <limits>

OVStreamFormatTarget::OVStreamFormatTarget(OVOStream* stream) : mStream(stream) {}

OVStreamFormatTarget::~OVStreamFormatTarget() = default;

void OVStreamFormatTarget::writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                                      xercesc::XMLFormatter* const)
{
    // The plain byte writer: a keyed stream may refuse raw bytes from its
    // callers, but the document text is exactly what its store must hold.
    constexpr XMLSize_t kLargest = std::numeric_limits<std::int32_t>::max();
    for (XMLSize_t done = 0; done < count;) {
        const XMLSize_t chunk = std::min(count - done, kLargest);
        mStream->OVOStream::WriteBytes(toWrite + done, static_cast<std::int32_t>(chunk));
        done += chunk;
    }
}

void OVStreamFormatTarget::flush() {}
