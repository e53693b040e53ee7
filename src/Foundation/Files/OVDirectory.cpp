/*
 * Forwards folder operations to the implementation, adding the type answers, equality across
 * object kinds and the rule that a new folder needs an existing parent. Because copies share the
 * implementation, they act on the same underlying object.
 */
#include "OVDirectory.h"

#include "OVDirectoryImp.h"
#include "OVFile.h"
#include "OVFileSystemFactory.h"
#include "OVFileType.h"

// The file-system factory must be installed before a folder object is made from a specification.
OVDirectory::OVDirectory(const OVDirectorySpec& spec)
    : mImp(OVFileSystemFactory::Instance()->NewDirectory(spec))
{}

// Ownership passes to the shared pointer, so the same raw pointer must not be given to a second
// folder object.
OVDirectory::OVDirectory(OVDirectoryImp* imp) : mImp(imp) {}

OVDirectory::~OVDirectory() = default;

OVDirectorySpec OVDirectory::GetDirectory() const
{
    return mImp->GetSpec();
}

std::string OVDirectory::GetPath() const
{
    return mImp->GetPath();
}

std::string OVDirectory::GetName() const
{
    return mImp->GetName();
}

int OVDirectory::GetFileType() const
{
    return kFileTypeFolder;
}

bool OVDirectory::IsFile() const
{
    return false;
}

bool OVDirectory::IsWritable() const
{
    return mImp->IsWritable();
}

bool OVDirectory::IsEqual(const OVFileSysObj& other) const
{
    const auto* directory = dynamic_cast<const OVDirectory*>(&other);
    if (!directory)
        return false;
    // Copies share mImp, so they are equal without comparing specifications.
    return mImp == directory->mImp || mImp->IsEqual(*directory->mImp);
}

OVFile OVDirectory::GetFile(const std::string& name, int fileType)
{
    return mImp->GetFile(name, fileType);
}

OVFile OVDirectory::GetFileObject(const std::string& name) const
{
    return mImp->GetFileObject(name);
}

bool OVDirectory::DeleteFile(const std::string& name)
{
    return mImp->DeleteFile(name);
}

OVDirectory OVDirectory::GetSubdirectory(const std::string& name)
{
    return mImp->GetSubdirectory(name);
}

OVDirectory OVDirectory::CreateSubdirectory(const std::string& name)
{
    // One level at a time: a parent that is missing is not made here.
    if (!mImp->GetSpec().Exists())
        return OVDirectory(OVDirectorySpec());
    return mImp->CreateSubdirectory(name);
}
