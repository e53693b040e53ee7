#pragma once

#include <string>

// A key, described without the platform: an ordinary character key, or one
// of the named keys of the key map (arrows, Enter, Delete, function keys,
// keypad digits ...).
class OVKey
{
public:
    static constexpr int kFirstArrowKey = 0x20000;
    static constexpr int kEnterKey = 0x20004;
    static constexpr int kFirstPageKey = 0x20009;
    static constexpr int kFirstFunctionKey = 0x2000D;

    // Mac virtual key code of the Command key; keys built for key
    // equivalents carry it.
    static constexpr int kCommandKeyCode = 55;

    // Classifies a platform key: a printable character other than tab or a
    // decimal digit is a character key, anything else is what the key map
    // makes of the character with its key code.
    OVKey(int character, int platformKeyCode);
    // The character and key code of the key's first entry in the key map,
    // 0 and 0 when it has none.
    explicit OVKey(int keyId);
    // A key-map name gives that key; any other text gives the character key
    // of its first character (0 for an empty text).
    explicit OVKey(const std::string& name);
    virtual ~OVKey() = default;

    OVKey(const OVKey&) = default;
    OVKey& operator=(const OVKey&) = default;

    int GetId() const { return mId; }
    // Both read back as signed bytes.
    int GetChar() const;
    int GetPlatformKeyCode() const;
    void SetPlatformKeyCode(int platformKeyCode) { mPlatformKeyCode = platformKeyCode; }

    bool IsCharacterKey() const;
    bool IsArrowKey() const;
    bool IsPageKey() const;
    bool IsFunctionKey() const;

    // Same id and, for character keys, the same character. A character key
    // holding a carriage return also equals the Enter key given as other.
    bool IsEqual(const OVKey& other) const;
    bool IsNotEqual(const OVKey& other) const { return !IsEqual(other); }

    // The character itself for a character key, else the key map's name.
    std::string GetName() const;

private:
    void FillFromId();

    int mId;
    int mChar;
    int mPlatformKeyCode;
};
