#include "OVScribefillHandoff.h"

namespace {

OVScribefillHandoff* gInstalled = nullptr;

} // namespace

OVScribefillHandoff::~OVScribefillHandoff() = default;

void OVScribefillHandoff::CompleteSession() {}

void OVScribefillHandoff::Dismiss() {}

void OVScribefillHandoff::Install(OVScribefillHandoff* handoff)
{
    gInstalled = handoff;
}

OVScribefillHandoff* OVScribefillHandoff::GetInstalled()
{
    return gInstalled;
}

std::string OVScribefillHandoff::GetStatusCaption(OVSPText& /*text*/,
                                                  const OVElement& /*element*/) const
{
    return std::string();
}
