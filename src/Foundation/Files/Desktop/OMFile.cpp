/*
 * Implements a file by its path plus at most one open descriptor. Queries look at the disk afresh
 * on each call, so nothing about the file is cached. OpenFork and CloseFork manage the descriptor,
 * CopyTo and MoveTo resolve their target through DestinationPath, and MoveTo falls back on the
 * same CopyFile when a rename cannot cross file systems. Dates pass through a small pattern
 * formatter that works in UTC.
 */
#include "OMFile.h"

#include "FileCalls.h"
#include "OMDirectorySpec.h"
#include "OMPathUtilities.h"
#include "OVDirectory.h"
#include "OVFileException.h"
#include "OVFileSpec.h"
#include "StFileReplacement.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

constexpr mode_t kFileWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// A file counts as locked when nobody has a write bit: 0444 is locked, 0644 is not. A file that
// cannot be examined is not reported as locked, so the later open supplies the real error.
bool IsLockedAt(const std::string& location)
{
    struct stat info;
    return ::stat(location.c_str(), &info) == 0 && (info.st_mode & kFileWriteBits) == 0;
}

// The destination's path, or "" when its folder is not there.
std::string DestinationPath(const OVFileSpec& destination)
{
    const OVDirectorySpec folder = destination.GetDirectory();
    if (!folder.Exists())
        return std::string();
    return AppendPathComponent(MakeLocationPath(folder.GetPath()), destination.GetName());
}

// lstat makes a link with a missing target count as an item too, so it is not overwritten unasked.
bool ItemExists(const std::string& location)
{
    struct stat info;
    return ::lstat(location.c_str(), &info) == 0;
}

// Fills up with zeros but does not cut: 7 in width 2 gives "07", while 2024 in width 2 stays
// "2024".
std::string Padded(long value, std::size_t width)
{
    std::string digits = std::to_string(value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

// Fixed English names, independent of the locale; tm_mon and tm_wday count from 0 and index these
// tables directly.
const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// One run of a pattern letter, in the Unicode date-pattern sense.
std::string FormatField(char letter, std::size_t count, const std::tm& time, long nanoseconds)
{
    switch (letter) {
    case 'y':
    case 'u':
        // Two letters are the one case that shortens the year: tm_year 124 is 2024, which gives
        // "24", while "y" and "yyyy" both give "2024".
        if (count == 2)
            return Padded((time.tm_year + 1900) % 100, 2);
        return Padded(time.tm_year + 1900, count);
    case 'M':
    case 'L':
        if (count >= 4)
            return kMonthNames[time.tm_mon];
        if (count == 3)
            return std::string(kMonthNames[time.tm_mon], 3);
        return Padded(time.tm_mon + 1, count);
    case 'd':
        return Padded(time.tm_mday, count);
    case 'D':
        // tm_yday counts from 0, so January 1 becomes day 1.
        return Padded(time.tm_yday + 1, count);
    case 'E':
        if (count >= 4)
            return kDayNames[time.tm_wday];
        return std::string(kDayNames[time.tm_wday], 3);
    case 'a':
        return time.tm_hour < 12 ? "AM" : "PM";
    case 'H':
        return Padded(time.tm_hour, count);
    case 'k':
        // Hours run from 1 to 24 here, so midnight is 24.
        return Padded(time.tm_hour == 0 ? 24 : time.tm_hour, count);
    case 'K':
        // Hours run from 0 to 11 here, so noon and midnight are both 0.
        return Padded(time.tm_hour % 12, count);
    case 'h':
        // Hours run from 1 to 12 here: 0 and 12 give 12, and 15 gives 3.
        return Padded(time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12, count);
    case 'm':
        return Padded(time.tm_min, count);
    case 's':
        return Padded(time.tm_sec, count);
    case 'S': {
        // Padding to nine digits first keeps the leading zeros of the fraction: 5000000 ns becomes
        // "005000000", and "SSS" takes "005". Digits are cut, not rounded, and beyond nine letters
        // zeros are appended.
        std::string fraction = Padded(nanoseconds, 9);
        fraction.resize(count, '0');
        return fraction;
    }
    case 'z':
        return "GMT";
    case 'Z':
        return count >= 4 ? "GMT" : "+0000";
    default:
        // Letters without a meaning here come out as they were written.
        return std::string(count, letter);
    }
}

// Walks the pattern once, handling quoted text, runs of one letter and other characters in turn.
// For 7:05 on 5 March 2024, "yyyy-MM-dd'T'HH:mm" gives "2024-03-05T07:05".
std::string FormatUTC(const std::string& pattern, const std::tm& time, long nanoseconds)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            // Quoted literal text; a doubled quote is one quote.
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                text += '\'';
                i += 2;
                continue;
            }
            ++i;
            // Copies up to the closing quote, so 'o''clock' yields o'clock. A quote that is not
            // closed takes the rest of the pattern as literal text.
            while (i < pattern.size()) {
                if (pattern[i] == '\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                        text += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += pattern[i++];
            }
            continue;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            std::size_t count = 1;
            // The length of the run selects the form: "MM" is one field of width 2, not two
            // fields.
            while (i + count < pattern.size() && pattern[i + count] == c)
                ++count;
            text += FormatField(c, count, time, nanoseconds);
            i += count;
            continue;
        }
        text += c;
        ++i;
    }
    return text;
}

// The whole file, read through the file calls; nothing when it cannot be
// read to its end.
std::optional<std::string> ReadWholeThroughFileCalls(const std::string& path)
{
    const int descriptor = FileCallOpen(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    bool whole = true;
    for (;;) {
        const ssize_t got = FileCallRead(descriptor, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived; the descriptor is still good, so
        // the read is repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Zero bytes mean the end of the file; a negative result is an error, and the bytes
            // read so far are discarded.
            whole = got == 0;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (FileCallClose(descriptor) != 0 && errno != EINTR)
        whole = false;
    if (!whole)
        return std::nullopt;
    return bytes;
}

// Copies through a replacement beside the destination, so that a copy that
// fails half-way (a full disk, a killed process) leaves no partial file
// under the name. The copy keeps the source's permissions.
bool CopyFile(const std::string& source, const std::string& destination, bool overwrite)
{
    if (!overwrite && ItemExists(destination))
        return false;
    struct stat info;
    // stat follows links, so a link to a regular file is copied as that file's contents; folders,
    // pipes and devices are refused.
    if (::stat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const std::optional<std::string> bytes = ReadWholeThroughFileCalls(source);
    if (!bytes)
        return false;
    try {
        // The mask drops the file type and keeps the permission and special bits: octal 100644
        // becomes 0644.
        StFileReplacement replacement(destination, info.st_mode & 07777);
        replacement.Write(*bytes);
        // A file someone made meanwhile under the name stays theirs.
        if (!overwrite && ItemExists(destination))
            return false;
        replacement.Commit();
        return true;
    } catch (const OVFileException&) {
        return false;
    }
}

} // namespace

OMFile::OMFile(const OVDirectory& directory, const std::string& name)
    : mLocation(AppendPathComponent(MakeLocationPath(directory.GetPath()), name))
{}

OMFile::OMFile(const std::string& path) : mLocation(MakeLocationPath(path)) {}

OMFile::~OMFile()
{
    CloseFork();
}

OVDirectorySpec OMFile::GetDirectory() const
{
    // Without a parent path the answer is an empty specification rather than one for the current
    // folder.
    const std::string parent = DeleteLastPathComponent(mLocation);
    if (parent.empty())
        return OVDirectorySpec();
    return OVDirectorySpec(new OMDirectorySpec(parent));
}

int OMFile::GetFileType() const
{
    return GetFileTypeFromExtension();
}

bool OMFile::IsWritable() const
{
    struct stat info;
    // Root passes access even without write bits, so the bits are tested separately to keep a
    // locked file unwritable for everyone.
    return !mLocation.empty() && ::stat(mLocation.c_str(), &info) == 0 &&
           (info.st_mode & kFileWriteBits) != 0 && ::access(mLocation.c_str(), W_OK) == 0;
}

bool OMFile::CopyTo(const OVFileSpec& destination, bool overwrite)
{
    const std::string target = DestinationPath(destination);
    if (target.empty() || mLocation.empty())
        return false;
    return CopyFile(mLocation, target, overwrite);
}

std::string OMFile::GetModificationDate() const
{
    return FormatModificationDate("yyyy-MM-dd HH:mm:ss");
}

std::string OMFile::GetName() const
{
    return GetLastPathComponent(mLocation);
}

std::string OMFile::GetPath() const
{
    return mLocation;
}

int OMFile::OpenFork(bool forWriting)
{
    // There is one descriptor per object; the old one must be closed before its number is
    // overwritten, or it would leak.
    CloseFork();
    if (mLocation.empty())
        return ENOENT;
    // The open call alone would not refuse root, so the lock is enforced here.
    if (forWriting && IsLockedAt(mLocation))
        return EACCES;
    const int descriptor =
        FileCallOpen(mLocation.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    // A folder can be opened read-only without an error, so the type is checked on the descriptor
    // just obtained.
    struct stat info;
    if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        FileCallClose(descriptor);
        return error;
    }
    // Stored only after the checks have passed, so after any failure the object has no open
    // handle.
    mDescriptor = descriptor;
    return 0;
}

bool OMFile::IsEqual(const OVFileImp& other) const
{
    const OMFile& file = dynamic_cast<const OMFile&>(other);
    struct stat mine;
    struct stat theirs;
    const bool mineExists = !mLocation.empty() && ::stat(mLocation.c_str(), &mine) == 0;
    const bool theirsExists =
        !file.mLocation.empty() && ::stat(file.mLocation.c_str(), &theirs) == 0;
    // Two hard links, or a link and its target, are the same file although their paths differ.
    if (mineExists && theirsExists)
        return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
    // When just one of the two exists they differ. Two files without a location are equal, since
    // both paths are "".
    return !mineExists && !theirsExists && mLocation == file.mLocation;
}

std::string OMFile::FormatModificationDate(const std::string& format) const
{
    struct stat info;
    if (mLocation.empty() || ::stat(mLocation.c_str(), &info) != 0)
        return std::string();
    std::tm time{};
    if (!::gmtime_r(&info.st_mtim.tv_sec, &time))
        return std::string();
    // An empty format selects a month-first date; the nanoseconds serve the "S" fields alone.
    return FormatUTC(format.empty() ? "MM-dd-yyyy" : format, time, info.st_mtim.tv_nsec);
}

int OMFile::CloseFork()
{
    if (mDescriptor < 0)
        return 0;
    // The member is cleared before the close, so a second call, or the destructor after an
    // explicit close, finds nothing to do and cannot close a number that has since been reused.
    const int descriptor = mDescriptor;
    mDescriptor = -1;
    // The descriptor is gone even when close reports an error; never retry.
    return FileCallClose(descriptor) == 0 ? 0 : errno;
}

int OMFile::MoveTo(const OVFileSpec& destination, bool overwrite)
{
    // The target's folder is checked before the file's own location, so a missing folder is
    // reported even for a file without a location.
    const std::string target = DestinationPath(destination);
    if (target.empty())
        return kDirectoryNotFoundResult;
    if (mLocation.empty())
        return ENOENT;
    if (!overwrite && ItemExists(target))
        return EEXIST;
    if (FileCallRename(mLocation.c_str(), target.c_str()) != 0) {
        // Saved at once, before another call can change errno.
        const int error = errno;
        if (error != EXDEV)
            return error;
        // Another file system: copy, then remove the original.
        if (!CopyFile(mLocation, target, overwrite))
            return EIO;
        // If the original cannot be removed, the finished copy stays at the target and this object
        // keeps naming the original.
        if (::unlink(mLocation.c_str()) != 0)
            return errno;
    } else {
        // The file is whole under its new name; the flush only makes the
        // rename outlast a crash, so its failure does not undo the move.
        const std::string folder = DeleteLastPathComponent(target);
        // An empty parent path stands for the current folder, which has to be named "." for the
        // call.
        FileCallSyncFolder(folder.empty() ? "." : folder.c_str());
    }
    // Changed last, so after any error return the object still refers to the original path.
    mLocation = target;
    return 0;
}

bool OMFile::CanOpenForWriting() const
{
    if (mLocation.empty() || IsLockedAt(mLocation))
        return false;
    // Tries a real open and closes it again. Without O_CREAT or O_TRUNC this neither creates the
    // file nor alters its contents, and a handle held in mDescriptor is left alone.
    const int descriptor = ::open(mLocation.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}
