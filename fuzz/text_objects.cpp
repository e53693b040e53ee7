// The text objects' readers: a text's engine data followed by its settings
// bundle (the wrapper's read through the engine's keyed reader), the
// settings bundle alone, and an embedded reference as its engine data block
// holds it.

#include "FuzzSupport.h"
#include "OVEmbeddedRef.h"
#include "OVIDataStream.h"
#include "OVOrvaneApp.h"
#include "OVQuireData.h"
#include "OVQuireWrapper.h"
#include "QuireEngine.h"

namespace {

// A wrapper that reads the settings bundle after the engine data, as a text
// object does, without a view.
class SettingsWrapper : public OVQuireWrapper
{
public:
    void ReadExtraData(OVIStream& stream) override { stream.ReadObject(mData); }

    OVQuireData mData;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The signature words come from the application object.
    static OVOrvaneApp app;
    OVApp::SetApp(&app);
    StartQuireEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    RunReader([&] {
        OVIDataStream stream(*memory);
        SettingsWrapper text;
        stream.ReadObject(text);
    });
    memory->SetPosition(0);
    RunReader([&] {
        OVIDataStream stream(*memory);
        OVQuireData settings;
        stream.ReadObject(settings);
    });
    memory->SetPosition(0);
    RunReader([&] {
        OVIDataStream stream(*memory);
        OVEmbeddedRef ref(0, 0, 0);
        stream.ReadObject(ref);
    });
    return 0;
}
