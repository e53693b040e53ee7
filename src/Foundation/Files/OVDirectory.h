#pragma once

#include "OVFileSysObj.h"

#include <memory>
#include <string>

class OVDirectoryImp;
class OVDirectoryIterator;
class OVFile;

// A folder and the operations on it; the folder need not exist. Copies share
// one platform implementation, made by the file-system factory. A folder
// object made from an empty specification stands for no folder: its path
// and name are "" and it creates nothing.
class OVDirectory : public OVFileSysObj
{
public:
    explicit OVDirectory(const OVDirectorySpec& spec);
    // Adopts the implementation.
    explicit OVDirectory(OVDirectoryImp* imp);
    ~OVDirectory() override;

    // A copy of its own specification.
    OVDirectorySpec GetDirectory() const override;
    // Ends in "/".
    std::string GetPath() const override;
    std::string GetName() const override;
    // kFileTypeFolder.
    int GetFileType() const override;
    // False.
    bool IsFile() const override;
    bool IsWritable() const override;
    // True when both folder specifications are equal; a file is never equal
    // to a folder.
    bool IsEqual(const OVFileSysObj& other) const override;

    // The named file, created empty when missing.
    OVFile GetFile(const std::string& name, int fileType);
    // The named file; nothing is created.
    OVFile GetFileObject(const std::string& name) const;
    // True when the named file or empty folder existed and was deleted.
    bool DeleteFile(const std::string& name);
    // The named child folder, whether or not it exists.
    OVDirectory GetSubdirectory(const std::string& name);
    // The named child, created when missing (this folder must exist); an
    // empty folder object when this folder does not exist or the child
    // cannot be created.
    OVDirectory CreateSubdirectory(const std::string& name);

    // A walk over the folder's contents, positioned on the first entry; a
    // recursive walk enters each subfolder right after yielding it.
    OVDirectoryIterator Begin(bool recursive);
    // An ended walk of this folder object.
    OVDirectoryIterator End();

    OVDirectoryImp* GetImp() const { return mImp.get(); }

private:
    std::shared_ptr<OVDirectoryImp> mImp;
};
