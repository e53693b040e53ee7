#pragma once

#include "OVStreamObject.h"

#include <cstdint>
#include <string>

class OVKey;

// One macro of a script: text typed by a shortcut or an alias word, with the
// element the paragraph takes first and the element of a paragraph opened
// after it. Element and transition hold element names.
class OVMacroObject : public OVStreamObject
{
public:
    // Alias flags.
    static constexpr std::int32_t kWordOnly = 1;
    static constexpr std::int32_t kConfirm = 2;
    static constexpr std::int32_t kMatchCase = 4;
    static constexpr std::int32_t kSmartReplace = 8;

    OVMacroObject();
    OVMacroObject(const OVMacroObject&) = default;
    OVMacroObject& operator=(const OVMacroObject&) = default;
    ~OVMacroObject() override;

    // Name, text, element, transition, activate-in, shortcut code, alias
    // text, then the alias flags: activate-in comes before the shortcut in
    // the files. Keys "Name", "Text", "Element", "Transition", "ActivateIn",
    // "Shortcut", "AliasText", "AliasFlags".
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    const std::string& GetText() const { return mText; }
    void SetText(const std::string& text) { mText = text; }
    const std::string& GetElement() const { return mElement; }
    void SetElement(const std::string& element) { mElement = element; }
    const std::string& GetTransition() const { return mTransition; }
    void SetTransition(const std::string& transition) { mTransition = transition; }
    // Four characters: Shift, Ctrl and Alt as '1' or '0', then the key.
    const std::string& GetShortcut() const { return mShortcut; }
    void SetShortcut(const std::string& shortcut) { mShortcut = shortcut; }
    // The shortcut's key as a one-character text; empty for a short code.
    std::string GetShortcutKey() const;
    // The code of a shortcut as the user typed it ("Ctrl+Shift+Alt+K" gives
    // "111K"): each modifier is looked for by its exact name anywhere in the
    // text, the key is the last character. An empty text changes nothing.
    void SetShortcutFromText(const std::string& text);
    // The shortcut as shown to the user, "Ctrl+Shift+Alt+K" from "111K", with
    // the key upper-cased; empty unless the code has exactly four characters.
    std::string GetShortcutDisplay() const;
    // Shift and Alt as the code has them, and Ctrl too unless Alt is down:
    // with Alt the Ctrl state is not compared, so "0111" also answers Alt
    // alone. False for a code shorter than four characters.
    bool MatchesModifiers(bool shift, bool ctrl, bool alt) const;
    // The modifiers match and the key's character is the code's key.
    bool MatchesKey(const OVKey& key, bool shift, bool ctrl, bool alt) const;
    const std::string& GetAliasText() const { return mAliasText; }
    void SetAliasText(const std::string& aliasText) { mAliasText = aliasText; }
    // Element names, each between 0xFF bytes.
    const std::string& GetActivateIn() const { return mActivateIn; }
    void SetActivateIn(const std::string& activateIn) { mActivateIn = activateIn; }
    std::int32_t GetAliasFlags() const { return mAliasFlags; }
    void SetAliasFlags(std::int32_t flags) { mAliasFlags = flags; }

private:
    std::string mName;
    std::string mText;
    std::string mElement;
    std::string mTransition;
    std::string mShortcut;
    std::string mAliasText;
    std::string mActivateIn;
    std::int32_t mAliasFlags;
};
