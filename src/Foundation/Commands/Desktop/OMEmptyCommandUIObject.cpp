/*
 * Accepts a command's state for an item that shows nothing, dropping all of it except the enabled
 * flag.
 */
#include "OMEmptyCommandUIObject.h"

OMEmptyCommandUIObject::OMEmptyCommandUIObject(bool* enabled) : mEnabled(enabled) {}

void OMEmptyCommandUIObject::SetText(const std::string&) {}

std::string OMEmptyCommandUIObject::GetText() const
{
    return std::string();
}

void OMEmptyCommandUIObject::SetEnabled(bool enabled)
{
    // A null flag is allowed; the state is then dropped.
    if (mEnabled)
        *mEnabled = enabled;
}

void OMEmptyCommandUIObject::SetChecked(bool) {}

void OMEmptyCommandUIObject::SetMarked(bool) {}

int OMEmptyCommandUIObject::GetTag() const
{
    return 0;
}
