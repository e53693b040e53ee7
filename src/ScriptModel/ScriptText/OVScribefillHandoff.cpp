#include "OVScribefillHandoff.h"

namespace {

OVScribefillHandoff* gInstalledScribefillHandoff = nullptr;

} // namespace

OVScribefillHandoff::~OVScribefillHandoff() = default;

void OVScribefillHandoff::CompleteSession() {}

void OVScribefillHandoff::Dismiss() {}

void OVScribefillHandoff::Install(OVScribefillHandoff* handoff)
{
    gInstalledScribefillHandoff = handoff;
}

OVScribefillHandoff* OVScribefillHandoff::GetInstalled()
{
    return gInstalledScribefillHandoff;
}

std::string OVScribefillHandoff::GetStatusCaption(OVSPText& /*text*/,
                                                  const OVElement& /*element*/) const
{
    return std::string();
}
