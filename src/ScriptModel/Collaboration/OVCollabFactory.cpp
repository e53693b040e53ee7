/*
 * Keeps the one installed factory and answers the static questions through it. Install takes
 * ownership and destroys the factory held before, so a pointer from Get must not be kept across a
 * call of Install.
 */
#include "OVCollabFactory.h"

#include <utility>

namespace {

// Made on the first call, so it is ready whenever Install or Get first runs.
std::unique_ptr<OVCollabFactory>& InstalledCollabFactory()
{
    static std::unique_ptr<OVCollabFactory> factory;
    return factory;
}

} // namespace

OVCollabFactory::~OVCollabFactory() = default;

bool OVCollabFactory::IsSessionRunning() const
{
    return false;
}

void OVCollabFactory::Install(std::unique_ptr<OVCollabFactory> factory)
{
    InstalledCollabFactory() = std::move(factory);
}

OVCollabFactory* OVCollabFactory::Get()
{
    return InstalledCollabFactory().get();
}

bool OVCollabFactory::IsDocumentShared(const OVDocument* document)
{
    const OVCollabFactory* factory = Get();
    return factory && factory->IsCollaborating(document);
}

bool OVCollabFactory::IsSessionActive()
{
    const OVCollabFactory* factory = Get();
    return factory && factory->IsSessionRunning();
}
