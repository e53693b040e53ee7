/*
 * Keeps one program-wide pointer to the installed handoff and supplies the neutral answers a
 * handoff inherits when it doesn't override them. The pointer isn't owned here, so the installer
 * must remove it with a null Install before destroying its handoff.
 */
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
    // Null until a handoff is installed, so a caller must test it.
    return gInstalledScribefillHandoff;
}

std::string OVScribefillHandoff::GetStatusCaption(OVSPText& /*text*/,
                                                  const OVElement& /*element*/) const
{
    return std::string();
}

bool OVScribefillHandoff::IsKnownCharacter(OVSPText& /*text*/,
                                           const std::string& /*paragraph*/) const
{
    return false;
}

void OVScribefillHandoff::LearnParagraph(const std::string& /*paragraph*/, OVSPText& /*text*/,
                                         int /*elementType*/)
{}

void OVScribefillHandoff::RebuildList(OVSPText& /*text*/, int /*listKind*/) {}
