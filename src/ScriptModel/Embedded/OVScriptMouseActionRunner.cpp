#include "OVScriptMouseActionRunner.h"

namespace {

OVScriptMouseActionRunner* gInstalled = nullptr;

} // namespace

OVScriptMouseActionRunner::~OVScriptMouseActionRunner() = default;

void OVScriptMouseActionRunner::Install(OVScriptMouseActionRunner* runner)
{
    gInstalled = runner;
}

OVScriptMouseActionRunner* OVScriptMouseActionRunner::GetInstalled()
{
    return gInstalled;
}
