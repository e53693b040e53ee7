/*
 * Chooses whether the current entry becomes a folder or a file object, leaving its creation to the
 * subclass.
 */
#include "OVIterationState.h"

#include "OVFile.h"

OVIterationState::OVIterationState(const OVDirectory& directory) : mDirectory(directory) {}

OVIterationState::~OVIterationState() = default;

OVFileSysObj* OVIterationState::GetCurrent()
{
    if (IsDirectory())
        return MakeDirectoryObject();
    return MakeFileObject();
}
