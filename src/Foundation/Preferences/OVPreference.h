#pragma once

#include "OVGenericRect.h"

#include <map>
#include <memory>
#include <string>

class OVColor;
class OVDirectorySpec;
class OVFileSpec;
class OVPreferenceImp;

// Typed access to the user's settings, kept by key in the program's
// preference domain. Made where it is needed and dropped after a call or two;
// nothing is cached, so every read sees what any other writer stored last.
// Copies share one store.
//
// Getters leave their output as it was when the key is absent or holds a
// value of another kind: set it to the default first, then call the getter.
class OVPreference
{
public:
    // A fresh store from the installed preferences factory.
    OVPreference();

    void GetDirectory(const std::string& key, OVDirectorySpec& value) const;
    void GetFile(const std::string& key, OVFileSpec& value) const;
    void GetBool(const std::string& key, bool& value) const;
    void GetColor(const std::string& key, OVColor& value) const;
    void GetRect(const std::string& key, OVGenericRect<int>& value) const;
    void GetInt(const std::string& key, int& value) const;
    void GetString(const std::string& key, std::string& value) const;
    // Adds the stored entries; an entry the map already holds keeps its value.
    void GetStringMap(const std::string& key, std::map<std::string, std::string>& value) const;
    bool HasKey(const std::string& key) const;

    // Each write reaches the disk before it returns.
    void SetString(const std::string& key, const std::string& value);
    void SetString(const std::string& key, const char* value);
    void SetDirectory(const std::string& key, const OVDirectorySpec& value);
    // Only a file that exists is stored; otherwise the old value stays.
    void SetFile(const std::string& key, const OVFileSpec& value);
    void SetBool(const std::string& key, bool value);
    void SetColor(const std::string& key, const OVColor& value);
    void SetRect(const std::string& key, const OVGenericRect<int>& value);
    void SetInt(const std::string& key, int value);
    void SetStringMap(const std::string& key, const std::map<std::string, std::string>& value);

    // A window's frame, kept so that it comes back in the same place on the
    // same screens.
    void GetWindowRect(const std::string& key, OVGenericRect<int>& value) const;
    void SetWindowRect(const std::string& key, const OVGenericRect<int>& value);

    void RemoveKey(const std::string& key);

private:
    std::shared_ptr<OVPreferenceImp> mImp;
};
