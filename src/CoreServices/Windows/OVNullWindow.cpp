/*
 * Gives fixed answers and ignores the setters, so code that expects a window can run without one.
 * Writing it stores an unset state, which moves no window when it is applied.
 */
#include "OVNullWindow.h"

OVNullWindow::OVNullWindow() = default;

OVNullWindow::~OVNullWindow() = default;

OVGenericRect<int> OVNullWindow::GetFrame() const
{
    return {};
}

void OVNullWindow::SetFrame(const OVGenericRect<int>& /*frame*/) {}

void OVNullWindow::Show() {}

void OVNullWindow::Hide() {}

bool OVNullWindow::IsVisible() const
{
    return false;
}

std::string OVNullWindow::GetTitle() const
{
    return {};
}

OVWindowState OVNullWindow::GetState() const
{
    return GetDefaultState();
}

std::int32_t OVNullWindow::GetMode() const
{
    return OVWindowState::kUnsetMode;
}

void OVNullWindow::SetMode(std::int32_t /*mode*/) {}
