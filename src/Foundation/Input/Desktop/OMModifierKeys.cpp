/*
 * Tells whether a Mac modifier key is held by matching its key code to a Qt modifier flag.
 */
#include "OMModifierKeys.h"

#include <QGuiApplication>

bool IsModifierKeyDown(int platformKeyCode)
{
    // Queries the keyboard's present state, which may be newer than the last event delivered.
    return IsModifierKeyDown(platformKeyCode, QGuiApplication::queryKeyboardModifiers());
}

bool IsModifierKeyDown(int platformKeyCode, Qt::KeyboardModifiers modifiers)
{
    switch (platformKeyCode) {
    case kCommandKeyCode:
        return modifiers.testFlag(kCommandModifier);
    case kShiftKeyCode:
        return modifiers.testFlag(kShiftModifier);
    case kOptionKeyCode:
        return modifiers.testFlag(kOptionModifier);
    case kControlKeyCode:
        return modifiers.testFlag(kControlModifier);
    default:
        return false;
    }
}
