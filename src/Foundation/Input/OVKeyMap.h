#pragma once

#include <map>
#include <string>

// The process-wide table of named keys: from a platform key (character and
// Mac virtual key code) to a key id, and between key ids and their names,
// so that keys can be stored and shown as text.
class OVKeyMap
{
public:
    // The key id of ordinary character keys, and the answer for any key or
    // name that is not in the map.
    static constexpr int kCharacterKeyId = 0x1FFFF;

    virtual ~OVKeyMap() = default;

    OVKeyMap(const OVKeyMap&) = delete;
    OVKeyMap& operator=(const OVKeyMap&) = delete;

    // Built on first use.
    static OVKeyMap& Instance();

    // A platform key combined into one value: the character in the low
    // bytes, the key code from bit 16 up; both count as bytes.
    static int Combine(int character, int platformKeyCode);

    int Lookup(int character, int platformKeyCode) const;
    // "" for an id without a name.
    std::string GetName(int keyId) const;
    // Exact match; kCharacterKeyId for an unknown name.
    int GetId(const std::string& name) const;
    // The lowest combined value that gives the id, or 0.
    int GetKeyFor(int keyId) const;

private:
    OVKeyMap();

    void Add(const char* name, int keyId, int platformKeyCode, int character);

    std::map<int, int> mIds;
    std::map<int, std::string> mNames;
};
