// The production features' stored forms in the script's data bundle: macros,
// revision sets, locked pages, the script-note manager and a script note
// with its body, the MORE and CONT'D settings, the deletion runs and the
// scene-number settings, each read as a framed object from a saved document
// (OVIDataStream) and from a plain stream, then written back.

#include "FuzzSupport.h"
#include "OMGraphicsFactory.h"
#include "OMPeriodicActionFactory.h"
#include "OVDeletionMgr.h"
#include "OVIDataStream.h"
#include "OVLockedPageMgr.h"
#include "OVMacroObject.h"
#include "OVMoreContinued.h"
#include "OVOStream.h"
#include "OVOrvaneApp.h"
#include "OVRevisionMgr.h"
#include "OVSceneNumberMgr.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "QtFuzzSupport.h"
#include "QuireEngine.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// Each reader in turn, on the same bytes.
std::vector<std::function<std::unique_ptr<OVStreamObject>()>> ProductionReaders()
{
    return {
        [] { return std::make_unique<OVMacroObject>(); },
        [] { return std::make_unique<OVRevisionMgr>(); },
        [] { return std::make_unique<OVLockedPageMgr>(); },
        [] { return std::make_unique<OVScriptNoteMgr>(nullptr); },
        [] { return std::make_unique<OVScriptNote>(); },
        [] { return std::make_unique<OVMoreContinued>(); },
        [] { return std::make_unique<OVDeletionMgr>(); },
        [] { return std::make_unique<OVSceneNumberMgr>(); },
    };
}

void UseObject(OVStreamObject& object)
{
    if (auto* revisions = dynamic_cast<OVRevisionMgr*>(&object))
        revisions->GetActiveRevision();
    if (auto* pages = dynamic_cast<OVLockedPageMgr*>(&object))
        pages->GetPageLabelAt(1 << 20);
    // Everything read is written back, a note's body through the engine's
    // keyed writer.
    OVMemObject memory(0, 1024);
    OVOStream writer(memory);
    writer.WriteObject(object);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The signature words come from the application object; a note's body
    // is a text object, with a paint surface and notifications on the platform's
    // timers, and an engine document.
    StartFuzzApplication();
    OVGraphicsFactory::SetInstance(new OMGraphicsFactory);
    OVPeriodicActionFactory::SetInstance(new OMPeriodicActionFactory);
    static OVOrvaneApp app;
    OVApp::SetApp(&app);
    StartQuireEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    for (const auto& make : ProductionReaders()) {
        memory->SetPosition(0);
        RunReader([&] {
            OVIDataStream stream(*memory);
            if (!stream.FindSignature())
                return;
            const auto object = make();
            stream.ReadObject(*object);
            UseObject(*object);
        });
        memory->SetPosition(0);
        RunReader([&] {
            OVIStream stream(*memory);
            const auto object = make();
            stream.ReadObject(*object);
            UseObject(*object);
        });
    }
    return 0;
}
