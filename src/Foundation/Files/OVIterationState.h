#pragma once

#include "OVDirectory.h"

class OVFile;
class OVFileSysObj;

// The listing cursor over one open folder of a directory walk. The platform
// file-system factory makes one per folder the walk enters; it starts before
// the first entry.
class OVIterationState
{
public:
    explicit OVIterationState(const OVDirectory& directory);
    virtual ~OVIterationState();

    OVIterationState(const OVIterationState&) = delete;
    OVIterationState& operator=(const OVIterationState&) = delete;

    // Steps to the next entry of the folder; false when there is none.
    virtual bool MoveNext() = 0;
    // A new object for the current entry, owned by the caller: a folder when
    // the entry is one, a file otherwise.
    virtual OVFileSysObj* GetCurrent();
    virtual OVDirectory* MakeDirectoryObject() = 0;
    virtual OVFile* MakeFileObject() = 0;
    virtual bool IsDirectory() = 0;
    // Whether the current entry is a symbolic link. A recursive walk yields a
    // link to a folder but never descends into it, so a link that points back
    // up the tree cannot make the walk endless.
    virtual bool IsSymbolicLink() { return false; }

    OVDirectory GetDirectory() const { return mDirectory; }

private:
    OVDirectory mDirectory;
};
