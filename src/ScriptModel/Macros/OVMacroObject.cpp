/*
 * Streams a macro as keyed values and translates its shortcut between typed text, the stored
 * four-character code and the displayed form. SetShortcutFromText builds the code; the display and
 * matching methods pick it apart by position, modifiers at 0 to 2 and the key at 3. SetShortcut
 * stores a code unchecked, so each reader tests the length before indexing.
 */
#include "OVMacroObject.h"

#include "OVKey.h"
#include "OVNamedValue.h"

#include <cctype>

OVMacroObject::OVMacroObject() : mAliasFlags(kSmartReplace) {}

OVMacroObject::~OVMacroObject() = default;

void OVMacroObject::Read(OVIStream& stream)
{
    ReadNamedValue(stream, "Name", mName);
    ReadNamedValue(stream, "Text", mText);
    ReadNamedValue(stream, "Element", mElement);
    ReadNamedValue(stream, "Transition", mTransition);
    ReadNamedValue(stream, "ActivateIn", mActivateIn);
    ReadNamedValue(stream, "Shortcut", mShortcut);
    ReadNamedValue(stream, "AliasText", mAliasText);
    ReadNamedValue(stream, "AliasFlags", mAliasFlags);
}

void OVMacroObject::Write(OVOStream& stream)
{
    WriteNamedValue(stream, "Name", mName);
    WriteNamedValue(stream, "Text", mText);
    WriteNamedValue(stream, "Element", mElement);
    WriteNamedValue(stream, "Transition", mTransition);
    WriteNamedValue(stream, "ActivateIn", mActivateIn);
    WriteNamedValue(stream, "Shortcut", mShortcut);
    WriteNamedValue(stream, "AliasText", mAliasText);
    WriteNamedValue(stream, "AliasFlags", mAliasFlags);
}

std::string OVMacroObject::GetShortcutKey() const
{
    return mShortcut.size() < 4 ? std::string() : mShortcut.substr(3, 1);
}

void OVMacroObject::SetShortcutFromText(const std::string& text)
{
    if (text.empty())
        return;
    const auto flag = [&](const char* modifier) {
        return text.find(modifier) != std::string::npos ? '1' : '0';
    };
    // "Ctrl+K" becomes "010K"; the key keeps the case it was typed in.
    mShortcut = {flag("Shift"), flag("Ctrl"), flag("Alt"), text.back()};
}

std::string OVMacroObject::GetShortcutDisplay() const
{
    if (mShortcut.size() != 4)
        return std::string();
    // toupper needs a non-negative value, hence the cast through unsigned char.
    std::string display(1,
                        static_cast<char>(std::toupper(static_cast<unsigned char>(mShortcut[3]))));
    if (mShortcut[0] == '1')
        display.insert(0, "Shift+");
    // Inserting in front after Shift puts Ctrl first: "111K" grows from "K" to "Shift+K", then
    // "Ctrl+Shift+K".
    if (mShortcut[1] == '1')
        display.insert(0, "Ctrl+");
    // Alt goes just before the key, which is still the last character.
    if (mShortcut[2] == '1')
        display.insert(display.size() - 1, "Alt+");
    return display;
}

bool OVMacroObject::MatchesModifiers(bool shift, bool ctrl, bool alt) const
{
    if (mShortcut.size() < 4)
        return false;
    if (shift != (mShortcut[0] == '1') || alt != (mShortcut[2] == '1'))
        return false;
    return alt || ctrl == (mShortcut[1] == '1');
}

bool OVMacroObject::MatchesKey(const OVKey& key, bool shift, bool ctrl, bool alt) const
{
    // The modifier test comes first because it also guarantees that index 3 exists. The key
    // comparison respects case.
    return MatchesModifiers(shift, ctrl, alt) && static_cast<char>(key.GetChar()) == mShortcut[3];
}
