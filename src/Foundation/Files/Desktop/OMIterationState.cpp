/*
 * Steps through a folder by name: MoveNext stores one entry's name, and the other methods build
 * their answer from it and the folder. MoveNext must therefore have returned true before an object
 * is made from the current entry. The stream is closed at the end of the entries or by the
 * destructor, whichever comes first.
 */
#include "OMIterationState.h"

#include "OMDirectorySpec.h"
#include "OVFile.h"

#include <sys/stat.h>

#include <cstring>

OMIterationState::OMIterationState(const OVDirectory& directory)
    : OVIterationState(directory), mFolderPath(directory.GetPath())
{
    if (!mFolderPath.empty() && mFolderPath.back() != '/')
        mFolderPath += '/';
}

OMIterationState::~OMIterationState()
{
    if (mStream != nullptr)
        closedir(mStream);
}

bool OMIterationState::MoveNext()
{
    // mOpened stays set after the end, so a further call returns false instead of starting over.
    if (!mOpened) {
        mOpened = true;
        // An empty folder object stands for no folder: it lists nothing, and
        // never the current folder.
        if (!mFolderPath.empty())
            mStream = opendir(mFolderPath.c_str());
    }
    mCurrentName.clear();
    while (mStream != nullptr) {
        const dirent* entry = readdir(mStream);
        if (entry == nullptr) {
            // Done (or unreadable from here on): release the descriptor now,
            // not when the whole walk ends.
            closedir(mStream);
            // Null also keeps the destructor from closing the stream twice.
            mStream = nullptr;
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        // Copied, because the next readdir may overwrite the entry.
        mCurrentName = entry->d_name;
        return true;
    }
    return false;
}

OVDirectory* OMIterationState::MakeDirectoryObject()
{
    return new OVDirectory(OVDirectorySpec(new OMDirectorySpec(GetCurrentPath())));
}

OVFile* OMIterationState::MakeFileObject()
{
    return new OVFile(GetDirectory(), mCurrentName);
}

bool OMIterationState::IsDirectory()
{
    struct stat status;
    // For a dangling link stat fails, giving false here but true from IsSymbolicLink.
    return !mCurrentName.empty() && stat(GetCurrentPath().c_str(), &status) == 0 &&
           S_ISDIR(status.st_mode);
}

bool OMIterationState::IsSymbolicLink()
{
    struct stat status;
    return !mCurrentName.empty() && lstat(GetCurrentPath().c_str(), &status) == 0 &&
           S_ISLNK(status.st_mode);
}

std::string OMIterationState::GetCurrentPath() const
{
    return mFolderPath + mCurrentName;
}
