/*
 * Turns a Qt key event into a Mac character and virtual key code, and wraps the pair as an OVKey
 * or a time-stamped OVKeyEvent. A table row, found by Qt key and by whether the key sits on the
 * numeric keypad, gives the key code and either a fixed character or the instruction to work out
 * what was typed. The typed character comes from the event's text first and from the key itself
 * when the text holds nothing printable. Keys without a row still get a character, with
 * kUnknownKeyCode as their code.
 */
#include "OMKeyTranslator.h"

#include "OMModifierKeys.h"
#include "OVMacRoman.h"
#include "OVTimeHandler.h"

#include <QKeyEvent>

namespace {

// Where a key's character comes from: the text the key typed, or fixed.
constexpr int kTypedCharacter = -1;

// Qt gives a digit the same key value on the main keyboard and on the keypad, while the Mac codes
// differ: '1' is 18 on the one and 83 on the other. This tells such rows apart.
enum class Pad
{
    Any,     // the key wherever it is
    Keypad,  // only on the numeric keypad
    MainOnly // only off the keypad
};

// One line of the key table. A Qt key may have two rows, one for the keypad and one for the main
// keyboard, but no two rows match the same key in the same place, so the order of rows does not
// matter.
struct KeyRow
{
    int mQtKey;
    Pad mPad;
    // A fixed character, or kTypedCharacter to have TypedCharacter work it out from the event.
    int mCharacter;
    int mPlatformKeyCode;
};

// Shared by F1 to F15, so only the key code tells one function key from another.
constexpr int kFunctionKeyChar = 0x10;

// Qt keys to the characters and virtual key codes of the Mac's US keyboard.
// Named keys report fixed characters; on the main keyboard a shifted
// symbol shares the code of its key.
constexpr KeyRow kKeyTable[] = {
    {Qt::Key_Up, Pad::Any, 0x1E, 126},
    {Qt::Key_Down, Pad::Any, 0x1F, 125},
    {Qt::Key_Left, Pad::Any, 0x1C, 123},
    {Qt::Key_Right, Pad::Any, 0x1D, 124},
    {Qt::Key_Return, Pad::Any, 0x0D, 36},
    {Qt::Key_Enter, Pad::Any, 0x03, 76},
    {Qt::Key_Backspace, Pad::Any, 0x08, 51},
    {Qt::Key_Delete, Pad::Any, 0x7F, 117},
    {Qt::Key_Tab, Pad::Any, 0x09, 48},
    {Qt::Key_Backtab, Pad::Any, 0x09, 48},
    {Qt::Key_Escape, Pad::Any, 0x1B, 53},
    {Qt::Key_Home, Pad::Any, 0x01, 115},
    {Qt::Key_End, Pad::Any, 0x04, 119},
    {Qt::Key_PageUp, Pad::Any, 0x0B, 116},
    {Qt::Key_PageDown, Pad::Any, 0x0C, 121},
    {Qt::Key_F1, Pad::Any, kFunctionKeyChar, 122},
    {Qt::Key_F2, Pad::Any, kFunctionKeyChar, 120},
    {Qt::Key_F3, Pad::Any, kFunctionKeyChar, 99},
    {Qt::Key_F4, Pad::Any, kFunctionKeyChar, 118},
    {Qt::Key_F5, Pad::Any, kFunctionKeyChar, 96},
    {Qt::Key_F6, Pad::Any, kFunctionKeyChar, 97},
    {Qt::Key_F7, Pad::Any, kFunctionKeyChar, 98},
    {Qt::Key_F8, Pad::Any, kFunctionKeyChar, 100},
    {Qt::Key_F9, Pad::Any, kFunctionKeyChar, 101},
    {Qt::Key_F10, Pad::Any, kFunctionKeyChar, 109},
    {Qt::Key_F11, Pad::Any, kFunctionKeyChar, 103},
    {Qt::Key_F12, Pad::Any, kFunctionKeyChar, 111},
    {Qt::Key_F13, Pad::Any, kFunctionKeyChar, 105},
    {Qt::Key_F14, Pad::Any, kFunctionKeyChar, 107},
    {Qt::Key_F15, Pad::Any, kFunctionKeyChar, 113},

    {Qt::Key_0, Pad::Keypad, '0', 82},
    {Qt::Key_1, Pad::Keypad, '1', 83},
    {Qt::Key_2, Pad::Keypad, '2', 84},
    {Qt::Key_3, Pad::Keypad, '3', 85},
    {Qt::Key_4, Pad::Keypad, '4', 86},
    {Qt::Key_5, Pad::Keypad, '5', 87},
    {Qt::Key_6, Pad::Keypad, '6', 88},
    {Qt::Key_7, Pad::Keypad, '7', 89},
    {Qt::Key_8, Pad::Keypad, '8', 91},
    {Qt::Key_9, Pad::Keypad, '9', 92},
    {Qt::Key_Period, Pad::Keypad, '.', 65},
    {Qt::Key_Comma, Pad::Keypad, ',', 65},
    {Qt::Key_Asterisk, Pad::Keypad, '*', 67},
    {Qt::Key_Plus, Pad::Keypad, '+', 69},
    {Qt::Key_Slash, Pad::Keypad, '/', 75},
    {Qt::Key_Minus, Pad::Keypad, '-', 78},
    {Qt::Key_Equal, Pad::Keypad, '=', 81},

    {Qt::Key_A, Pad::MainOnly, kTypedCharacter, 0},
    {Qt::Key_S, Pad::MainOnly, kTypedCharacter, 1},
    {Qt::Key_D, Pad::MainOnly, kTypedCharacter, 2},
    {Qt::Key_F, Pad::MainOnly, kTypedCharacter, 3},
    {Qt::Key_H, Pad::MainOnly, kTypedCharacter, 4},
    {Qt::Key_G, Pad::MainOnly, kTypedCharacter, 5},
    {Qt::Key_Z, Pad::MainOnly, kTypedCharacter, 6},
    {Qt::Key_X, Pad::MainOnly, kTypedCharacter, 7},
    {Qt::Key_C, Pad::MainOnly, kTypedCharacter, 8},
    {Qt::Key_V, Pad::MainOnly, kTypedCharacter, 9},
    {Qt::Key_B, Pad::MainOnly, kTypedCharacter, 11},
    {Qt::Key_Q, Pad::MainOnly, kTypedCharacter, 12},
    {Qt::Key_W, Pad::MainOnly, kTypedCharacter, 13},
    {Qt::Key_E, Pad::MainOnly, kTypedCharacter, 14},
    {Qt::Key_R, Pad::MainOnly, kTypedCharacter, 15},
    {Qt::Key_Y, Pad::MainOnly, kTypedCharacter, 16},
    {Qt::Key_T, Pad::MainOnly, kTypedCharacter, 17},
    {Qt::Key_1, Pad::MainOnly, kTypedCharacter, 18},
    {Qt::Key_Exclam, Pad::MainOnly, kTypedCharacter, 18},
    {Qt::Key_2, Pad::MainOnly, kTypedCharacter, 19},
    {Qt::Key_At, Pad::MainOnly, kTypedCharacter, 19},
    {Qt::Key_3, Pad::MainOnly, kTypedCharacter, 20},
    {Qt::Key_NumberSign, Pad::MainOnly, kTypedCharacter, 20},
    {Qt::Key_4, Pad::MainOnly, kTypedCharacter, 21},
    {Qt::Key_Dollar, Pad::MainOnly, kTypedCharacter, 21},
    {Qt::Key_6, Pad::MainOnly, kTypedCharacter, 22},
    {Qt::Key_AsciiCircum, Pad::MainOnly, kTypedCharacter, 22},
    {Qt::Key_5, Pad::MainOnly, kTypedCharacter, 23},
    {Qt::Key_Percent, Pad::MainOnly, kTypedCharacter, 23},
    {Qt::Key_Equal, Pad::MainOnly, kTypedCharacter, 24},
    {Qt::Key_Plus, Pad::MainOnly, kTypedCharacter, 24},
    {Qt::Key_9, Pad::MainOnly, kTypedCharacter, 25},
    {Qt::Key_ParenLeft, Pad::MainOnly, kTypedCharacter, 25},
    {Qt::Key_7, Pad::MainOnly, kTypedCharacter, 26},
    {Qt::Key_Ampersand, Pad::MainOnly, kTypedCharacter, 26},
    {Qt::Key_Minus, Pad::MainOnly, kTypedCharacter, 27},
    {Qt::Key_Underscore, Pad::MainOnly, kTypedCharacter, 27},
    {Qt::Key_8, Pad::MainOnly, kTypedCharacter, 28},
    {Qt::Key_Asterisk, Pad::MainOnly, kTypedCharacter, 28},
    {Qt::Key_0, Pad::MainOnly, kTypedCharacter, 29},
    {Qt::Key_ParenRight, Pad::MainOnly, kTypedCharacter, 29},
    {Qt::Key_BracketRight, Pad::MainOnly, kTypedCharacter, 30},
    {Qt::Key_BraceRight, Pad::MainOnly, kTypedCharacter, 30},
    {Qt::Key_O, Pad::MainOnly, kTypedCharacter, 31},
    {Qt::Key_U, Pad::MainOnly, kTypedCharacter, 32},
    {Qt::Key_BracketLeft, Pad::MainOnly, kTypedCharacter, 33},
    {Qt::Key_BraceLeft, Pad::MainOnly, kTypedCharacter, 33},
    {Qt::Key_I, Pad::MainOnly, kTypedCharacter, 34},
    {Qt::Key_P, Pad::MainOnly, kTypedCharacter, 35},
    {Qt::Key_L, Pad::MainOnly, kTypedCharacter, 37},
    {Qt::Key_J, Pad::MainOnly, kTypedCharacter, 38},
    {Qt::Key_Apostrophe, Pad::MainOnly, kTypedCharacter, 39},
    {Qt::Key_QuoteDbl, Pad::MainOnly, kTypedCharacter, 39},
    {Qt::Key_K, Pad::MainOnly, kTypedCharacter, 40},
    {Qt::Key_Semicolon, Pad::MainOnly, kTypedCharacter, 41},
    {Qt::Key_Colon, Pad::MainOnly, kTypedCharacter, 41},
    {Qt::Key_Backslash, Pad::MainOnly, kTypedCharacter, 42},
    {Qt::Key_Bar, Pad::MainOnly, kTypedCharacter, 42},
    {Qt::Key_Comma, Pad::MainOnly, kTypedCharacter, 43},
    {Qt::Key_Less, Pad::MainOnly, kTypedCharacter, 43},
    {Qt::Key_Slash, Pad::MainOnly, kTypedCharacter, 44},
    {Qt::Key_Question, Pad::MainOnly, kTypedCharacter, 44},
    {Qt::Key_N, Pad::MainOnly, kTypedCharacter, 45},
    {Qt::Key_M, Pad::MainOnly, kTypedCharacter, 46},
    {Qt::Key_Period, Pad::MainOnly, kTypedCharacter, 47},
    {Qt::Key_Greater, Pad::MainOnly, kTypedCharacter, 47},
    {Qt::Key_Space, Pad::MainOnly, kTypedCharacter, 49},
    {Qt::Key_QuoteLeft, Pad::MainOnly, kTypedCharacter, 50},
    {Qt::Key_AsciiTilde, Pad::MainOnly, kTypedCharacter, 50},
};

// Searches the table from the top; null when the key has no row for the place it was pressed in.
const KeyRow* FindRow(int qtKey, bool keypad)
{
    for (const KeyRow& row : kKeyTable) {
        if (row.mQtKey != qtKey)
            continue;
        // The comparison accepts a Keypad row when keypad is true and a MainOnly row when it is
        // false. Any rows skip the test, so an arrow key is found with or without the keypad
        // modifier.
        if (row.mPad == Pad::Any || (row.mPad == Pad::Keypad) == keypad)
            return &row;
    }
    return nullptr;
}

// The Mac OS Roman byte of a code point that types a visible character.
bool PrintableByte(char32_t code, int& out)
{
    unsigned char byte = 0;
    // Control characters and Delete are refused here, and so is the 0 that stands for an empty
    // text. On false, out keeps its old value.
    if (code < 0x20 || code == 0x7F || !OVMacRoman::FromUnicode(code, byte))
        return false;
    out = byte;
    return true;
}

// The character a key types. While Command is down Qt reports a control
// character or nothing as the text; the key itself then says which
// character it is, as it would be typed without Command.
int TypedCharacter(const QKeyEvent& event)
{
    // Decoding to UCS-4 joins surrogate pairs, so the first element is a whole code point. Only
    // that first one is used, even if the key typed more.
    const QList<uint> text = event.text().toUcs4();
    const char32_t typed = text.isEmpty() ? 0 : static_cast<char32_t>(text.front());
    int character = 0;
    if (PrintableByte(typed, character))
        return character;
    // Reached when the text gave nothing printable. Qt's values for printable Latin-1 keys equal
    // their character codes, while keys such as F1 lie far above and fail the range test below.
    char32_t fromKey = static_cast<char32_t>(event.key());
    if ((fromKey >= 0x20 && fromKey <= 0x7E) || (fromKey >= 0xA0 && fromKey <= 0xFF)) {
        // Qt names letter keys by their capitals.
        const bool latinCapital = (fromKey >= 'A' && fromKey <= 'Z') ||
                                  (fromKey >= 0xC0 && fromKey <= 0xDE && fromKey != 0xD7);
        // Command+C arrives as key 'C' (0x43) and becomes 'c' (0x63); with Shift also down it
        // stays 'C'. The same step of 0x20 turns 0xC0 to 0xDE into small letters, except 0xD7, the
        // multiplication sign, which has no small form.
        if (latinCapital && !event.modifiers().testFlag(kShiftModifier))
            fromKey += 0x20;
        if (PrintableByte(fromKey, character))
            return character;
    }
    // A control character Qt did report stays as it is; a character without
    // a Mac OS Roman form types nothing.
    return typed < 0x20 ? static_cast<int>(typed) : 0;
}

} // namespace

// Shift+1 on the main keyboard, which a US layout reports as Key_Exclam, gives '!' with code 18,
// and 1 on the keypad gives '1' with code 83. F16 has no row and no text, so it gives character 0
// with kUnknownKeyCode.
OMKeyTranslator::PlatformKey OMKeyTranslator::Translate(const QKeyEvent& event)
{
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    const KeyRow* row = FindRow(event.key(), keypad);
    if (!row)
        return {TypedCharacter(event), kUnknownKeyCode};
    // A fixed character wins over the event's text, so Backtab reports the same 0x09 as Tab, and
    // only the Shift flag of the key event can tell them apart.
    const int character =
        row->mCharacter == kTypedCharacter ? TypedCharacter(event) : row->mCharacter;
    return {character, row->mPlatformKeyCode};
}

OVKey OMKeyTranslator::MakeKey(const QKeyEvent& event)
{
    const PlatformKey key = Translate(event);
    return OVKey(key.mCharacter, key.mPlatformKeyCode);
}

// The time stamp is the tick count at translation, not the event's own time. The Mac Control key
// is not passed on, since the event takes only Command, Option and Shift.
OVKeyEvent OMKeyTranslator::MakeKeyEvent(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return OVKeyEvent(modifiers.testFlag(kCommandModifier), modifiers.testFlag(kOptionModifier),
                      modifiers.testFlag(kShiftModifier), OVTimeHandler::GetTicks(),
                      MakeKey(event));
}
