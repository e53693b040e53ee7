/*
 * Widens the base's copy test with a check of the Option key on each call.
 */
#include "OMDragAndDropSingleton.h"

#include "OMModifierKeys.h"

bool OMDragAndDropSingleton::IsCopyDrag() const
{
    return OVDragAndDropSingleton::IsCopyDrag() || IsModifierKeyDown(kOptionKeyCode);
}
