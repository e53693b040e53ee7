// The application settings as the preference value "AppP" holds them: one
// framed object read (OVAppPrefs), then written back as the store would. No
// store, folders or preference keys are installed, so the object reads and
// writes nothing else.

#include "FuzzSupport.h"
#include "OVAppPrefs.h"
#include "OVIStream.h"
#include "OVOStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    RunReader([&] {
        OVAppPrefs prefs;
        OVIStream stream(*memory);
        stream.ReadObject(prefs);
        OVMemObject written(0, 64);
        OVOStream writer(written);
        writer.WriteObject(prefs);
    });
    return 0;
}
