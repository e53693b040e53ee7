#pragma once

#include "OVDirectorySpec.h"

#include <string>

// A file or folder on disk and the operations on it. Deleted through the
// base; an entry of a directory walk is one of these.
class OVFileSysObj
{
public:
    virtual ~OVFileSysObj() = default;

    // For a file its containing folder, for a folder the folder itself.
    virtual OVDirectorySpec GetDirectory() const = 0;
    virtual std::string GetPath() const = 0;
    // The last path component.
    virtual std::string GetName() const = 0;
    virtual int GetFileType() const = 0;
    virtual bool IsFile() const = 0;
    virtual bool IsWritable() const = 0;
    // A file is never equal to a folder.
    virtual bool IsEqual(const OVFileSysObj& other) const = 0;
};
