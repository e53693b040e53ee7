#pragma once

#include "OVIterationState.h"

#include <dirent.h>

#include <string>

// Lists one folder through the operating system's directory stream, in the
// order the file system gives its entries; every entry but "." and ".." is
// yielded, hidden ones included. A folder that cannot be read has no entries.
class OMIterationState : public OVIterationState
{
public:
    explicit OMIterationState(const OVDirectory& directory);
    ~OMIterationState() override;

    bool MoveNext() override;
    OVDirectory* MakeDirectoryObject() override;
    OVFile* MakeFileObject() override;
    // True for a folder and for a link to one.
    bool IsDirectory() override;
    bool IsSymbolicLink() override;

private:
    std::string GetCurrentPath() const;

    // The folder's path, ending in "/"; empty for an empty folder object.
    std::string mFolderPath;
    // Opened on the first step; null before it and when the folder cannot be read.
    DIR* mStream = nullptr;
    bool mOpened = false;
    std::string mCurrentName;
};
