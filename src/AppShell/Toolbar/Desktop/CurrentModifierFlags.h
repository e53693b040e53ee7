#pragma once

// The modifier keys held now, as the platform's modifier bits: Shift 1 << 17,
// Control (the Meta key) 1 << 18, Option (Alt) 1 << 19, Command (Ctrl)
// 1 << 20. The index-card and outline views read it in their hit tests.
unsigned CurrentModifierFlags();
// The same bits for Qt's modifier flags (Qt::KeyboardModifiers as a number).
unsigned ModifierFlagsFromQt(unsigned qtModifiers);
