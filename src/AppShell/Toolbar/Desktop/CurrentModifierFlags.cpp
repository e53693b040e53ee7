/*
 * Translates Qt's modifier keys into a fixed set of bits, either for the keys held now or for a
 * given Qt value.
 */
#include "CurrentModifierFlags.h"

#include <QGuiApplication>

namespace {

constexpr unsigned kModifierShiftBit = 1u << 17;
constexpr unsigned kModifierControlBit = 1u << 18;
constexpr unsigned kModifierOptionBit = 1u << 19;
constexpr unsigned kModifierCommandBit = 1u << 20;

} // namespace

unsigned CurrentModifierFlags()
{
    // Queries the keyboard itself; keyboardModifiers() would give the state as of the last event
    // received.
    return ModifierFlagsFromQt(QGuiApplication::queryKeyboardModifiers().toInt());
}

unsigned ModifierFlagsFromQt(unsigned qtModifiers)
{
    const Qt::KeyboardModifiers held =
        Qt::KeyboardModifiers::fromInt(static_cast<int>(qtModifiers));
    unsigned flags = 0;
    if (held & Qt::ShiftModifier)
        flags |= kModifierShiftBit;
    if (held & Qt::MetaModifier)
        flags |= kModifierControlBit;
    if (held & Qt::AltModifier)
        flags |= kModifierOptionBit;
    // Qt's Control sets the command bit, so Shift with Ctrl gives 0x20000 | 0x100000 = 0x120000.
    if (held & Qt::ControlModifier)
        flags |= kModifierCommandBit;
    return flags;
}
