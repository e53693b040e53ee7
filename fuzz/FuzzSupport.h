#pragma once

#include "OVException.h"
#include "OVMemObject.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

// Shared pieces of the fuzz targets. A target hands the input to one reader
// through RunReader: the reader may return or throw one of the project's
// exceptions (OVException and the file exceptions below it). Anything else,
// an OVAssert included, escapes and libFuzzer reports it as a crash, as it
// does every sanitizer report.

template <class Reader> void RunReader(Reader&& reader)
{
    try {
        reader();
    } catch (const OVException&) {
        // Bad bytes, refused the way the program refuses them.
    }
}

// A memory object holding the input, at position 0, the way a file or the
// clipboard hands bytes to a reader.
inline std::unique_ptr<OVMemObject> MemoryWith(const std::uint8_t* data, std::size_t size)
{
    auto memory = std::make_unique<OVMemObject>(0, 1024);
    // libFuzzer's inputs stay far below this; a memory object cannot hold more.
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        size = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    memory->Write(data, static_cast<std::int32_t>(size));
    memory->SetPosition(0);
    return memory;
}

inline std::string TextOf(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}
