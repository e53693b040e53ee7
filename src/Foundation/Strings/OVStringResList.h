#pragma once

#include <string>
#include <vector>

// The texts of one resource file, in file order and as written: escapes are
// resolved only when a text is looked up. The name stays empty until the
// file names the list.
class OVStringResList
{
public:
    OVStringResList() = default;
    virtual ~OVStringResList();

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }

    const std::vector<std::string>& GetEntries() const { return mEntries; }
    void AddEntry(const std::string& entry) { mEntries.push_back(entry); }

private:
    std::string mName;
    std::vector<std::string> mEntries;
};
