#pragma once

#include "OVGenericRect.h"

#include <map>
#include <string>

class OVColor;
class OVDirectorySpec;
class OVFileSpec;

// The platform store behind OVPreference: one value per key in one domain.
// A getter writes its output only when the key holds a value of the kind it
// reads, so callers preset the output to the default they want.
class OVPreferenceImp
{
public:
    explicit OVPreferenceImp(const std::string& domain);
    OVPreferenceImp(const OVPreferenceImp&) = delete;
    OVPreferenceImp& operator=(const OVPreferenceImp&) = delete;
    virtual ~OVPreferenceImp();

    virtual void GetDirectory(const std::string& key, OVDirectorySpec& value) = 0;
    virtual void GetFile(const std::string& key, OVFileSpec& value) = 0;
    virtual void GetBool(const std::string& key, bool& value) = 0;
    virtual void GetColor(const std::string& key, OVColor& value) = 0;
    virtual void GetRect(const std::string& key, OVGenericRect<int>& value) = 0;
    virtual void GetInt(const std::string& key, int& value) = 0;
    virtual void GetString(const std::string& key, std::string& value) = 0;
    // Adds the stored entries; an entry the map already holds keeps its value.
    virtual void GetStringMap(const std::string& key,
                              std::map<std::string, std::string>& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;

    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetDirectory(const std::string& key, const OVDirectorySpec& value) = 0;
    // Only a file that exists is stored; otherwise the old value stays.
    virtual void SetFile(const std::string& key, const OVFileSpec& value) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetColor(const std::string& key, const OVColor& value) = 0;
    virtual void SetRect(const std::string& key, const OVGenericRect<int>& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetStringMap(const std::string& key,
                              const std::map<std::string, std::string>& value) = 0;

    // A window's frame. Stores that know the screens keep it relative to them;
    // by default it is a plain rectangle.
    virtual void GetWindowRect(const std::string& key, OVGenericRect<int>& value);
    virtual void SetWindowRect(const std::string& key, const OVGenericRect<int>& value);

    virtual void RemoveKey(const std::string& key) = 0;

    // Between the outermost pair on a thread, the writes that thread makes
    // through any store may be held and reach the disk together at
    // EndChanges, while its reads see them at once (StPreferenceChanges). By
    // default every write goes to the disk at once.
    virtual void BeginChanges();
    virtual void EndChanges();

    const std::string& GetDomain() const { return mDomain; }

private:
    std::string mDomain;
};
