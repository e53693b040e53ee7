/*
 * Puts a file object over a platform implementation, which comes from the file-system factory or
 * is handed in by the caller. The operations are forwarded to it without a null check, so it must
 * exist for the whole life of the object. The constructors that take a location need the factory
 * installed first.
 */
#include "OVFile.h"

#include "OVDirectory.h"
#include "OVFileImp.h"
#include "OVFileSpec.h"
#include "OVFileSystemFactory.h"

// An empty specification still reaches the factory, as an empty folder and the name "".
OVFile::OVFile(const OVFileSpec& spec)
    : mImp(OVFileSystemFactory::Instance()->NewFile(OVDirectory(spec.GetDirectory()),
                                                    spec.GetName()))
{}

OVFile::OVFile(const OVDirectory& directory, const std::string& name)
    : mImp(OVFileSystemFactory::Instance()->NewFile(directory, name))
{}

OVFile::OVFile(OVFileImp* imp) : mImp(imp) {}

OVFile::~OVFile() = default;

OVDirectorySpec OVFile::GetDirectory() const
{
    return mImp->GetDirectory();
}

std::string OVFile::GetPath() const
{
    return mImp->GetPath();
}

std::string OVFile::GetName() const
{
    return mImp->GetName();
}

int OVFile::GetFileType() const
{
    return mImp->GetFileType();
}

bool OVFile::IsFile() const
{
    return true;
}

bool OVFile::IsWritable() const
{
    return mImp->IsWritable();
}

bool OVFile::IsEqual(const OVFileSysObj& other) const
{
    const auto* file = dynamic_cast<const OVFile*>(&other);
    if (!file)
        return false;
    // Copies share one implementation, so the pointer test settles them without asking the
    // platform.
    return mImp == file->mImp || mImp->IsEqual(*file->mImp);
}

bool OVFile::CopyTo(const OVFileSpec& destination, bool overwrite)
{
    return mImp->CopyTo(destination, overwrite);
}

std::string OVFile::GetFileName() const
{
    return GetName();
}

int OVFile::Open(bool forWriting)
{
    return mImp->OpenFork(forWriting);
}

std::string OVFile::GetModificationDate() const
{
    return mImp->GetModificationDate();
}

std::string OVFile::FormatModificationDate(const std::string& format) const
{
    return mImp->FormatModificationDate(format);
}

OVDirectory OVFile::GetContainingDirectory() const
{
    return OVDirectory(GetDirectory());
}
