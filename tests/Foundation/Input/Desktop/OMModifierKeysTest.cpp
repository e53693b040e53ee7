/*
 * Checks that the Mac key codes of the four modifier keys are looked up in a set of Qt modifiers,
 * or in the current keyboard state when no set is given.
 */
#include "OMModifierKeys.h"

#include <gtest/gtest.h>

namespace {

TEST(OMModifierKeysTest, MacKeyCodesReadTheirQtModifiers)
{
    struct Case
    {
        int mCode;
        Qt::KeyboardModifier mModifier;
    };
    const Case cases[] = {
        {55, Qt::ControlModifier}, // Command
        {56, Qt::ShiftModifier},
        {58, Qt::AltModifier},  // Option
        {59, Qt::MetaModifier}, // Control
    };
    const Qt::KeyboardModifiers all =
        Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCode);
        EXPECT_TRUE(IsModifierKeyDown(c.mCode, c.mModifier));
        // The other three modifiers held together must not count as this one.
        EXPECT_FALSE(IsModifierKeyDown(c.mCode, all & ~Qt::KeyboardModifiers(c.mModifier)));
    }
    // 183 is 55 + 128, so it would pass for Command if only the low seven bits were compared.
    for (int code : {0, 54, 57, 60, 63, 128, 183, -1})
        EXPECT_FALSE(IsModifierKeyDown(code, all)) << code;
}

TEST(OMModifierKeysTest, NothingIsDownWhenNoKeyIsPressed)
{
    // The offscreen test platform has no keyboard held down.
    for (int code : {55, 56, 58, 59})
        EXPECT_FALSE(IsModifierKeyDown(code)) << code;
}

} // namespace
