/*
 * Loads and stores the record that ties a document file to an online project version, as a string
 * dictionary in the preferences. Construction fixes the key and reads at once; after that each
 * setter changes the member and calls Write, which skips incomplete records. Memory and
 * preferences can therefore differ while a binding is being built up.
 */
#include "OVDocumentInfo.h"

#include "OVDocument.h"
#include "OVFileSpec.h"
#include "OVPreference.h"

#include <charconv>
#include <map>

namespace {

// Read and Write share these names; changing one makes the values already stored under it
// unreadable.
const std::string kFileIDEntry = "FileID";
const std::string kVersionEntry = "Version";
const std::string kModifiedEntry = "Modified";
const std::string kDraftNameEntry = "DraftName";

// A stored version that is not a plain unsigned decimal number binds to no
// version.
unsigned int ParseVersion(const std::string& text)
{
    // Parsing must consume the whole text: "12" gives 12, while "12b" stops at the b and gives 0.
    // Empty text, a minus sign and a number too large for unsigned int also give 0.
    unsigned int version = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, version);
    if (error != std::errc() || stop != end)
        return 0;
    return version;
}

std::string KeyOf(OVDocument& document)
{
    // GetFileSpec needs a platform half, so a document without one gets an empty key, which
    // neither Read nor Write looks up.
    if (!document.GetPlatformDocument())
        return {};
    return document.GetFileSpec().GetName();
}

} // namespace

OVDocumentInfo::OVDocumentInfo(const std::string& key)
    : mFileID(kNoFileID), mVersion(0), mKey(key), mModified(false)
{
    Read();
}

OVDocumentInfo::OVDocumentInfo(OVDocument& document) : OVDocumentInfo(KeyOf(document)) {}

void OVDocumentInfo::Read()
{
    std::map<std::string, std::string> entries;
    if (!mKey.empty()) {
        const OVPreference preferences;
        if (preferences.HasKey(mKey))
            preferences.GetStringMap(mKey, entries);
    }
    // An empty dictionary counts as nothing stored. Otherwise each missing entry falls back on its
    // own, except the draft name, which keeps its present value.
    if (entries.empty()) {
        mFileID = kNoFileID;
        mVersion = 0;
        mModified = false;
        return;
    }
    const auto fileID = entries.find(kFileIDEntry);
    mFileID = fileID != entries.end() ? fileID->second : kNoFileID;
    const auto version = entries.find(kVersionEntry);
    mVersion = version != entries.end() ? ParseVersion(version->second) : 0;
    const auto modified = entries.find(kModifiedEntry);
    mModified = modified != entries.end() && modified->second == "YES";
    if (const auto draftName = entries.find(kDraftNameEntry); draftName != entries.end())
        mDraftName = draftName->second;
}

void OVDocumentInfo::Write() const
{
    // Returning here leaves any record stored earlier as it is. Example: with a key set,
    // SetFileID("42") at version 0 stores nothing; SetVersion(3) then stores both values together.
    if (mFileID == kNoFileID || mVersion == 0 || mKey.empty())
        return;
    const std::map<std::string, std::string> entries = {
        {kFileIDEntry, mFileID},
        {kVersionEntry, std::to_string(mVersion)},
        {kModifiedEntry, mModified ? "YES" : "NO"},
        {kDraftNameEntry, mDraftName},
    };
    OVPreference().SetStringMap(mKey, entries);
}

void OVDocumentInfo::SetKey(const std::string& key)
{
    // The present values are written under the new key; nothing is read from it, and the record
    // under the old key stays.
    mKey = key;
    Write();
}

void OVDocumentInfo::SetFileID(const std::string& fileID)
{
    mFileID = fileID;
    Write();
}

void OVDocumentInfo::SetVersion(unsigned int version)
{
    mVersion = version;
    Write();
}

void OVDocumentInfo::SetModified(bool modified)
{
    mModified = modified;
    Write();
}

void OVDocumentInfo::SetDraftName(const std::string& draftName)
{
    mDraftName = draftName;
    Write();
}
