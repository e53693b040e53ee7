#pragma once

#include "OVDirectorySpec.h"

#include <string>

class OVFileSpec;

// Platform implementation behind an OVFile. Shared by every copy of the file
// object; it also holds the file's open handle while a file stream uses it.
class OVFileImp
{
public:
    virtual ~OVFileImp() = default;

    virtual OVDirectorySpec GetDirectory() const = 0;
    virtual int GetFileType() const = 0;
    virtual bool IsWritable() const = 0;
    // False when the destination's folder does not exist or the copy fails;
    // an existing item is replaced only when overwrite is set.
    virtual bool CopyTo(const OVFileSpec& destination, bool overwrite) = 0;
    virtual std::string GetModificationDate() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetPath() const = 0;
    // Opens the file's contents for reading, or for reading and writing;
    // answers the platform's result, 0 on success.
    virtual int OpenFork(bool forWriting);
    virtual bool IsEqual(const OVFileImp& other) const = 0;
    // "" when the date cannot be read; an empty format means "MM-dd-yyyy".
    virtual std::string FormatModificationDate(const std::string& format) const = 0;
    // The platform's result of closing; 0 when nothing was open.
    virtual int CloseFork() = 0;

    // The registry's type for the extension of the whole path (the text
    // after its last period), lower-cased; kFileTypeUnknown when unknown.
    int GetFileTypeFromExtension() const;
};
