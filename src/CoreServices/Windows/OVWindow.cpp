/*
 * Saves and restores a window through an OVWindowState: Write streams what the subclass's GetState
 * reports, and Read passes the streamed state to ApplyState, which calls the subclass's setters.
 */
#include "OVWindow.h"

#include "OVIStream.h"
#include "OVOStream.h"

namespace {

// Main thread only, like every window.
std::int32_t sNextWindowNumber = 1;

} // namespace

// The counter only goes up, so the number of a destroyed window is not handed out again.
OVWindow::OVWindow() : mWindowNumber(sNextWindowNumber++) {}

OVWindow::~OVWindow() = default;

void OVWindow::Read(OVIStream& stream)
{
    OVWindowState state;
    stream.ReadObject(state);
    ApplyState(state);
}

void OVWindow::Write(OVOStream& stream)
{
    OVWindowState state = GetState();
    stream.WriteObject(state);
}

void OVWindow::ApplyState(const OVWindowState& state)
{
    if (!state.IsValid())
        return;
    SetFrame(state.GetLocation());
    SetMode(state.GetMode());
}

OVWindowState OVWindow::GetDefaultState() const
{
    return OVWindowState();
}
