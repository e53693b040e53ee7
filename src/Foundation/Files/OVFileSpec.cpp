/*
 * Holds a file's location in a shared implementation, and answers for an empty location itself.
 * The constructors that take a path or a folder need the file-system factory installed first.
 */
#include "OVFileSpec.h"

#include "OVFileSpecImp.h"
#include "OVFileSystemFactory.h"

OVFileSpec::OVFileSpec(const std::string& path)
    : mImp(OVFileSystemFactory::Instance()->NewFileSpec(path))
{}

OVFileSpec::OVFileSpec(const OVDirectorySpec& directory, const std::string& name)
    : mImp(OVFileSystemFactory::Instance()->NewFileSpec(directory, name))
{}

OVFileSpec::OVFileSpec(OVFileSpecImp* imp) : mImp(imp) {}

bool OVFileSpec::Exists() const
{
    return mImp && mImp->Exists();
}

std::string OVFileSpec::GetPath() const
{
    return mImp ? mImp->GetPath() : std::string();
}

std::string OVFileSpec::GetName() const
{
    return mImp ? mImp->GetName() : std::string();
}

OVDirectorySpec OVFileSpec::GetDirectory() const
{
    // The empty folder answers "" and false in turn, so calls can be chained without a check.
    return mImp ? mImp->GetDirectory() : OVDirectorySpec();
}

bool OVFileSpec::IsLocked() const
{
    return mImp && mImp->IsLocked();
}

void OVFileSpec::SetLocked(bool locked)
{
    // On an empty location the request is dropped and the caller gets no sign of it.
    if (mImp)
        mImp->SetLocked(locked);
}

bool OVFileSpec::operator==(const OVFileSpec& other) const
{
    if (!mImp || !other.mImp)
        return false;
    if (mImp == other.mImp)
        return true;
    return mImp->IsEqual(*other.mImp);
}
