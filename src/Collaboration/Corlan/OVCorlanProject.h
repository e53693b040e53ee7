#pragma once

#include "OVFileSpec.h"

#include <cstdint>
#include <string>

class OVDocument;
class OVDocumentInfo;

// The version of a project the server does not list.
inline constexpr std::int32_t kCorlanNoVersion = -1565;

// One project of the signed-in user: the server's file id and current
// version, the local copy in the Corlan folder (named by the project's file
// name, which is also its title), the save date as display text and the
// current draft's name.
class OVCorlanProject
{
public:
    OVCorlanProject() = default;
    // One record of the server's project list: fields split at runs of the
    // separator (empty fields skipped), in order file id, file name,
    // version, save date (universal time, "yyyy-MM-dd HH:mm:ss") and draft
    // name; a record may stop after any field. A version that is not a
    // signed decimal number keeps kCorlanNoVersion.
    OVCorlanProject(const std::string& record, char separator);
    // A file of the Corlan folder, dated by its last change when it exists.
    explicit OVCorlanProject(const std::string& localFileName);

    // Signed in with a server version: the newest copy (asking when both
    // changed); otherwise the local copy.
    void Open() const;
    // Signed in, the local copy present: it when it holds the server's
    // version; else a download, or the choice when the copy was changed.
    void OpenNewest() const;
    // Opens the local copy, titled with the draft name; changes saved while
    // signed out are sent as a new version.
    void OpenLocalCopy(const OVDocumentInfo& info) const;
    // Fetches the server's version into the local copy and opens it.
    void Download() const;
    // After sign-in, for the project's open document: a newer server
    // version replaces it, asking first when either side was changed.
    void CheckForUpdate(OVDocument& document) const;

    // "Keep Local" or "Keep Server": true for the server's copy, which only
    // its own button chooses (Escape keeps the local edits).
    static bool ConfirmKeepServer();
    // CheckForUpdate for every open document of a listed project.
    static void CheckOpenProjectsForUpdates();

    // The local copy's name; empty for a default record.
    std::string GetFileName() const { return mFileSpec.GetName(); }
    const std::string& GetFileID() const { return mFileID; }
    std::int32_t GetVersion() const { return mVersion; }
    const OVFileSpec& GetFileSpec() const { return mFileSpec; }
    const std::string& GetSaveDate() const { return mSaveDate; }
    const std::string& GetDraftName() const { return mDraftName; }

    // The server's date text, stored as it shows.
    void SetSaveDate(const std::string& serverDate);
    void SetDraftName(const std::string& draftName) { mDraftName = draftName; }

    // The file of the name in the Corlan folder; empty when there is none
    // or the name is not a plain file name.
    static OVFileSpec LocalFile(const std::string& name);
    // Names a file inside a folder: not empty, no "/" or NUL, not "." or
    // "..". Names from the server are taken only when plain.
    static bool IsPlainFileName(const std::string& name);
    // The file name a project-list record gives (its second field); empty
    // when it has none.
    static std::string RecordFileName(const std::string& record, char separator);
    // The file's last change as the server writes dates (universal time,
    // "yyyy-MM-dd HH:mm:ss"); empty when it cannot be read.
    static std::string ServerDateOfFile(const std::string& path);
    // A server date as the client shows it, in local time ("Mar 03, 2024
    // 01:05 PM"); empty when it does not read.
    static std::string FormatServerDate(const std::string& serverDate);

private:
    std::string mFileID;
    std::int32_t mVersion = kCorlanNoVersion;
    OVFileSpec mFileSpec;
    std::string mSaveDate;
    std::string mDraftName;
};
