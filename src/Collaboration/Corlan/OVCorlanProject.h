#pragma once

#include "OVFileSpec.h"

#include <cstdint>
#include <string>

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

    // The file of the name in the Corlan folder; empty when there is none.
    static OVFileSpec LocalFile(const std::string& name);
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
