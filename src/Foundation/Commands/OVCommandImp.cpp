/*
 * Defaults for commands: valid, but taking neither execution nor item updates.
 */
#include "OVCommandImp.h"

bool OVCommandImp::IsValid()
{
    return true;
}

bool OVCommandImp::Execute()
{
    return false;
}

bool OVCommandImp::UpdateUI(OVCommandUIObject&)
{
    return false;
}
