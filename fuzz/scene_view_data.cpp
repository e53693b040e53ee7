// The scene views' and the navigator's objects as the script's data bundle
// stores them: the index-card prefs, the scene summary reference, the voice
// prefs and the characters. The input is read as each of them, from a saved
// document (OVIDataStream) and from a plain stream, and what was read is
// written back.

#include "AppSupport.h"
#include "FuzzSupport.h"
#include "OVCharacter.h"
#include "OVIDataStream.h"
#include "OVIndexCardPrefs.h"
#include "OVOStream.h"
#include "OVSceneSummaryEmbedRef.h"
#include "OVStreamObjectVector.h"
#include "OVVoicePrefs.h"

#include <vector>

namespace {

// The characters list, as the bundle streams it.
class StoredCharacters : public OVStreamObject
{
public:
    void Read(OVIStream& stream) override
    {
        OVStreamObjectVector<OVCharacter>(&mCharacters).Read(stream);
    }
    void Write(OVOStream& stream) override
    {
        OVStreamObjectVector<OVCharacter>(&mCharacters).Write(stream);
    }
    std::vector<OVCharacter> mCharacters;
};

void WriteSceneViewBack(OVStreamObject& object)
{
    OVMemObject memory(0, 1024);
    OVOStream writer(memory);
    writer.WriteObject(object);
}

template <class Object, class... Arguments>
void ReadAs(OVMemObject& memory, const Arguments&... arguments)
{
    memory.SetPosition(0);
    RunReader([&] {
        OVIDataStream stream(memory);
        if (!stream.FindSignature())
            return;
        Object object(arguments...);
        stream.ReadObject(object);
        WriteSceneViewBack(object);
    });
    memory.SetPosition(0);
    RunReader([&] {
        OVIStream stream(memory);
        Object object(arguments...);
        stream.ReadObject(object);
        WriteSceneViewBack(object);
    });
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
    ReadAs<OVIndexCardPrefs>(*memory);
    ReadAs<OVSceneSummaryEmbedRef>(*memory, std::string());
    ReadAs<OVVoicePrefs>(*memory);
    ReadAs<StoredCharacters>(*memory);
    return 0;
}
