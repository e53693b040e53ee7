/*
 * Holds one pointer, shared by the whole program, to the runner in use; installing another
 * replaces it and deletes nothing.
 */
#include "OVScriptMouseActionRunner.h"

namespace {

OVScriptMouseActionRunner* gInstalledMouseActionRunner = nullptr;

} // namespace

OVScriptMouseActionRunner::~OVScriptMouseActionRunner() = default;

void OVScriptMouseActionRunner::Install(OVScriptMouseActionRunner* runner)
{
    gInstalledMouseActionRunner = runner;
}

OVScriptMouseActionRunner* OVScriptMouseActionRunner::GetInstalled()
{
    return gInstalledMouseActionRunner;
}
