#pragma once

#include "OVKey.h"

#include <Qt>

// The Mac modifier keys under their Qt names. Command is Ctrl and Option is
// Alt, as on the keyboards this program runs with; the Mac Control key,
// which asks for context menus, is Meta.
constexpr Qt::KeyboardModifier kCommandModifier = Qt::ControlModifier;
constexpr Qt::KeyboardModifier kOptionModifier = Qt::AltModifier;
constexpr Qt::KeyboardModifier kShiftModifier = Qt::ShiftModifier;
constexpr Qt::KeyboardModifier kControlModifier = Qt::MetaModifier;

// Mac virtual key codes of the modifier keys.
constexpr int kCommandKeyCode = OVKey::kCommandKeyCode;
constexpr int kShiftKeyCode = 56;
constexpr int kOptionKeyCode = 58;
constexpr int kControlKeyCode = 59;

// Whether the modifier key with the Mac virtual key code is down now; false
// for any other code.
bool IsModifierKeyDown(int platformKeyCode);
// The same, read from the given modifier state.
bool IsModifierKeyDown(int platformKeyCode, Qt::KeyboardModifiers modifiers);
