// The script data's lists as the script file stores them: the elements, the
// characters with their actors and the actors with their voices, each a
// framed count-and-items list, read from a saved document (OVIDataStream), a
// plain stream and an XML stream; the lists read are then queried and
// written back.

#include "AppSupport.h"
#include "FuzzSupport.h"
#include "OVActor.h"
#include "OVCharacter.h"
#include "OVElementList.h"
#include "OVIDataStream.h"
#include "OVOStream.h"
#include "OVStreamObjectVector.h"
#include "OVXMLIStream.h"

#include <vector>

namespace {

struct Lists
{
    OVElementList mElements;
    std::vector<OVCharacter> mCharacters;
    std::vector<OVActor> mActors;

    void Read(OVIStream& stream)
    {
        OVStreamObjectVector<OVElement> elements(&mElements.GetElements());
        OVStreamObjectVector<OVCharacter> characters(&mCharacters);
        OVStreamObjectVector<OVActor> actors(&mActors);
        stream.ReadObject(elements);
        stream.ReadObject(characters);
        stream.ReadObject(actors);
    }

    void Use()
    {
        for (OVElement& element : mElements.GetElements()) {
            element.GetTypeCode();
            element.GetPaginateAsTypeCode();
            element.GetNextTypeCode(true, true);
            element.GetStyleName();
            mElements.IndexOf(&element);
            mElements.FindByStyleSheetID(element.GetParagraphSpec().GetStyleSheetID());
        }
        mElements.GetAction();
        mElements.GetDialogue();
        mElements.FindByName("Character");
        OVMemObject memory(0, 1024);
        OVOStream writer(memory);
        OVStreamObjectVector<OVElement> elements(&mElements.GetElements());
        OVStreamObjectVector<OVCharacter> characters(&mCharacters);
        OVStreamObjectVector<OVActor> actors(&mActors);
        writer.WriteObject(elements);
        writer.WriteObject(characters);
        writer.WriteObject(actors);
    }
};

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
        if (!stream.FindSignature())
            return;
        Lists lists;
        lists.Read(stream);
        lists.Use();
    });
    memory->SetPosition(0);
    RunReader([&] {
        OVIStream stream(*memory);
        Lists lists;
        lists.Read(stream);
        lists.Use();
    });
    if (size > 0 && data[0] == '<') {
        memory->SetPosition(0);
        RunReader([&] {
            OVXMLIStream stream(*memory);
            Lists lists;
            // Each list stands in its own child, as the XML format nests
            // them.
            OVStreamObjectVector<OVElement> elements(&lists.mElements.GetElements());
            OVStreamObjectVector<OVCharacter> characters(&lists.mCharacters);
            OVStreamObjectVector<OVActor> actors(&lists.mActors);
            ReadNamedObject(stream, "Elements", elements);
            ReadNamedObject(stream, "Characters", characters);
            ReadNamedObject(stream, "Actors", actors);
            lists.Use();
        });
    }
    return 0;
}
