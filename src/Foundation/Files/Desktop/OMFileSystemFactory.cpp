/*
 * Answers requests for platform objects with the OM classes, so code such as OVDirectory never
 * names them itself. Another choice of class here would surface later as std::bad_cast, since
 * OMFileSpec and OMFileStreamImp cast to these types.
 */
#include "OMFileSystemFactory.h"

#include "OMDirectory.h"
#include "OMFile.h"
#include "OMFileSpec.h"
#include "OMIterationState.h"

OMFileSystemFactory::~OMFileSystemFactory() = default;

OVDirectoryImp* OMFileSystemFactory::NewDirectory(const OVDirectorySpec& spec)
{
    return new OMDirectory(spec);
}

OVFileSpecImp* OMFileSystemFactory::NewFileSpec(const OVDirectorySpec& directory,
                                                const std::string& name)
{
    return new OMFileSpec(directory, name);
}

OVFileSpecImp* OMFileSystemFactory::NewFileSpec(const std::string& path)
{
    return new OMFileSpec(path);
}

OVFileImp* OMFileSystemFactory::NewFile(const OVDirectory& directory, const std::string& name)
{
    return new OMFile(directory, name);
}

OVIterationState* OMFileSystemFactory::NewIterationState(const OVDirectory& directory)
{
    // The folder is not opened until the first MoveNext.
    return new OMIterationState(directory);
}
