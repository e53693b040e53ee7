// The names database file: the letter index and the scrambled names, searched
// by prefixes of several letters.

#include "FuzzSupport.h"
#include "OVIStream.h"
#include "OVNameDatabase.h"

#include <stdexcept>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    for (const char* prefix : {"a", "jo", "Z", "mar", "q"}) {
        RunReader([&] {
            memory->SetPosition(0);
            OVIStream stream(*memory);
            const std::vector<std::string> names = OVNameDatabase::SearchStream(stream, prefix);
            for (const std::string& name : names)
                if (name.empty())
                    throw std::logic_error("an empty name was found");
        });
    }
    return 0;
}
