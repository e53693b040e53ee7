#pragma once

#include <string>

class OVDocument;

// Binds a document file to a version of an online project: the project's
// file id ("0" for none), the version (0 for none), whether the local copy
// was changed since, and the draft's name. Kept in the preferences under the
// file's name (not its path) as a dictionary of the strings "FileID",
// "Version" (decimal), "Modified" ("YES" or "NO") and "DraftName".
class OVDocumentInfo
{
public:
    static constexpr const char* kNoFileID = "0";

    // Both read what is stored at once.
    explicit OVDocumentInfo(const std::string& key);
    // Keyed by the name of the document's file; no key when it has none.
    explicit OVDocumentInfo(OVDocument& document);

    // A key with nothing stored under it reads as file id "0", version 0,
    // not modified; the draft name is then left as it was.
    void Read();
    // Stores the record, but only a complete binding: a key, a file id other
    // than "0" and a version other than 0.
    void Write() const;

    // Each setter stores the record at once.
    void SetKey(const std::string& key);
    void SetFileID(const std::string& fileID);
    void SetVersion(unsigned int version);
    void SetModified(bool modified);
    void SetDraftName(const std::string& draftName);

    const std::string& GetKey() const { return mKey; }
    const std::string& GetFileID() const { return mFileID; }
    unsigned int GetVersion() const { return mVersion; }
    bool IsModified() const { return mModified; }
    std::string GetDraftName() const { return mDraftName; }

private:
    std::string mFileID;
    unsigned int mVersion;
    std::string mKey;
    bool mModified;
    std::string mDraftName;
};
