#pragma once

#include "OVFileImp.h"

#include <string>

class OVDirectory;
class OVFileSpec;

// A file on the desktop file system and the one handle a file stream reads
// and writes it through. Files have one stream of contents (no forks) and no
// type or creator codes beyond their extension. A file made in a folder
// without a location has no location either: its name and path are "" and
// every operation on it fails.
class OMFile : public OVFileImp
{
public:
    OMFile(const OVDirectory& directory, const std::string& name);
    // The path taken as a file; relative paths are taken from the current folder.
    explicit OMFile(const std::string& path);
    // Closes an open handle.
    ~OMFile() override;

    OMFile(const OMFile&) = delete;
    OMFile& operator=(const OMFile&) = delete;

    OVDirectorySpec GetDirectory() const override;
    // From the extension alone.
    int GetFileType() const override;
    // The file is there, the process may write it and it is not locked.
    bool IsWritable() const override;
    bool CopyTo(const OVFileSpec& destination, bool overwrite) override;
    std::string GetModificationDate() const override;
    // "" without a location.
    std::string GetName() const override;
    std::string GetPath() const override;
    // Opens the existing file read-only, or read-write when writing; a
    // locked file is refused for writing (EACCES). Any handle still open is
    // closed first. Answers 0 or the error number.
    int OpenFork(bool forWriting) override;
    // The same file on disk (the same device and inode); files that do not
    // exist are equal when their paths are. Throws std::bad_cast for another
    // kind of implementation.
    bool IsEqual(const OVFileImp& other) const override;
    // The modification time in UTC, in a date pattern of the Unicode kind
    // ("yyyy-MM-dd HH:mm:ss").
    std::string FormatModificationDate(const std::string& format) const override;
    int CloseFork() override;

    // Moves the file into the destination's folder under its name and keeps
    // pointing at it. -120 when that folder does not exist, otherwise 0 or
    // the error number; an existing item is replaced only when overwrite is set.
    int MoveTo(const OVFileSpec& destination, bool overwrite);
    // True when the file could be opened for writing now.
    bool CanOpenForWriting() const;
    // The open handle, -1 when none is open.
    int GetDescriptor() const { return mDescriptor; }

private:
    std::string mLocation;
    int mDescriptor = -1;
};

// The platform result of a folder that is not there.
constexpr int kDirectoryNotFoundResult = -120;
