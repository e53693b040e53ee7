#pragma once

#include <memory>

class OVFileSysObj;
class OVFileSysObjIterator;

// A position in a walk over a folder (OVDirectory::Begin and End). Copies
// share the walk: advancing one advances them all.
class OVDirectoryIterator
{
public:
    // Takes ownership of the walk.
    explicit OVDirectoryIterator(OVFileSysObjIterator* iterator);

    // The current entry, owned by the walk; null once the walk has ended.
    OVFileSysObj* GetCurrent();
    const OVFileSysObj* GetCurrent() const;

    // Advances to the next entry; does nothing once the walk has ended.
    OVDirectoryIterator& Next();

    // Walks of different folder objects are never equal; a running walk
    // equals one on the same entry; an ended walk equals End.
    bool operator==(const OVDirectoryIterator& other) const;
    bool operator!=(const OVDirectoryIterator& other) const { return !(*this == other); }

private:
    std::shared_ptr<OVFileSysObjIterator> mIterator;
};
