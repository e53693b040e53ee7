#pragma once

#include "OVDirectorySpec.h"

#include <string>

class OVDirectory;
class OVFile;

// Platform implementation behind an OVDirectory, over the folder's
// specification. An implementation over an empty specification stands for
// no folder: it creates nothing and never joins a name onto "".
class OVDirectoryImp
{
public:
    explicit OVDirectoryImp(const OVDirectorySpec& spec);
    virtual ~OVDirectoryImp();

    OVDirectoryImp(const OVDirectoryImp&) = delete;
    OVDirectoryImp& operator=(const OVDirectoryImp&) = delete;

    // The named file; an empty file is created first when nothing exists
    // there. The file type names what the caller will write into it.
    virtual OVFile GetFile(const std::string& name, int fileType) = 0;
    // True when the named file or empty folder existed and was deleted.
    virtual bool DeleteFile(const std::string& name) = 0;
    virtual std::string GetName() const = 0;
    // The named child folder, whether or not it exists; nothing is created.
    virtual OVDirectory GetSubdirectory(const std::string& name) = 0;
    // Creates the named child (one level) and returns it, also when it was
    // already there; an empty folder object when it cannot be created.
    virtual OVDirectory CreateSubdirectory(const std::string& name) = 0;
    virtual bool IsWritable() const = 0;

    OVDirectorySpec GetSpec() const { return mSpec; }
    std::string GetPath() const { return mSpec.GetPath(); }
    bool IsEqual(const OVDirectoryImp& other) const { return mSpec == other.mSpec; }
    // The named file; nothing is created on disk.
    OVFile GetFileObject(const std::string& name) const;

private:
    OVDirectorySpec mSpec;
};
