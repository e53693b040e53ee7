/*
 * Builds the stop box shown after a failed save. The headline depends on whether a file stood at
 * the path before, which the caller must pass in, and the text below it on the system error
 * number. SaveErrorOf gets such a number out of a caught exception, with 0 for none known.
 * ReportFileNotSaved joins the parts and falls back on the caller's detail when the number
 * explains nothing.
 */
#include "OVSaveFailure.h"

#include "OVDialogFactory.h"
#include "OVFileException.h"
#include "OVStringResource.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

// Numbered bundle texts, each after the file's name.
constexpr int kDiskFullText = 65040;
constexpr int kExistingNotSavedText = 65060;

constexpr const char* kNewNotSavedText = " could not be saved. Nothing was written.";

std::string NameInPath(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    // "/a/b.txt" gives "b.txt"; a path that ends in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsReadOnlyFile(const std::string& path)
{
    struct stat status
    {
    };
    // A file counts as read-only when nobody may write it: mode 0444 does, 0464 does not, as its
    // group may. stat follows links, so a link is judged by its target, and a failed stat answers
    // false.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

// Uses lstat, which does not follow links, so a link whose target is gone still counts as
// something at the path. A lookup refused with EACCES also answers true.
bool IsFileAtPath(const std::string& path)
{
    struct stat status
    {
    };
    if (path.empty())
        return false;
    // Only a name known to be free held nothing: one that cannot be looked
    // at may be a file left as it was.
    return ::lstat(path.c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

int SaveErrorOf(const std::exception_ptr& failure)
{
    if (!failure)
        return 0;
    // Rethrowing is how the type behind an exception_ptr is found. A failure that is not an
    // OVFileException gives 0, for which FileNotSavedReason returns an empty text.
    try {
        std::rethrow_exception(failure);
    } catch (const OVFileException& error) {
        return error.GetCode();
    } catch (...) {
        return 0;
    }
}

std::string FileNotSavedMessage(const std::string& name, bool fileExisted)
{
    return name + (fileExisted ? OVStringResource(kExistingNotSavedText).GetString()
                               : std::string(kNewNotSavedText));
}

std::string FileNotSavedReason(const std::string& path, int systemError)
{
    switch (systemError) {
    case 0:
        return std::string();
    case ENOSPC:
    // A used-up quota is told like a full disk, since freeing room helps in both cases.
    case EDQUOT:
        return OVStringResource(kDiskFullText).GetString() + NameInPath(path) +
               ". Make room on the disk, then save again.";
    case EROFS:
        return "The disk it is on can only be read, not written.";
    case EACCES:
    case EPERM:
        // The error number alone does not tell whether the file or its folder refused, so the
        // file's mode decides; a file that is missing or has a write bit set puts it on the
        // folder.
        if (IsReadOnlyFile(path))
            return "The file is read-only.";
        return "You do not have permission to write in the folder it was to be saved in.";
    case ENOENT:
    case ENOTDIR:
        return "The folder it was to be saved in is no longer there: it was moved, renamed or "
               "deleted.";
    case EFBIG:
        return "The file would be larger than this disk or your account allows.";
    case EISDIR:
        return "A folder of that name is in the way.";
    default:
        // strerror may reuse its buffer on a later call, so the text is copied into a string at
        // once.
        return std::string("The system reported: ") + std::strerror(systemError) + ".";
    }
}

void ReportFileNotSaved(const std::string& path, bool fileExisted, int systemError,
                        OVWindow* window, const std::string& detail)
{
    std::string reason = FileNotSavedReason(path, systemError);
    // Only error 0 leaves the reason empty, so with another number the detail is not shown.
    if (reason.empty())
        reason = detail;
    OVDialogFactory::ShowMessageBox(FileNotSavedMessage(NameInPath(path), fileExisted), reason,
                                    OVDialogFactory::kOKButtons, kStopDialogType, window);
}
