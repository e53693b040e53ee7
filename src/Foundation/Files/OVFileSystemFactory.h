#pragma once

#include "OVAbstractSingleton.h"

#include <string>

class OVDirectory;
class OVDirectoryImp;
class OVDirectorySpec;
class OVFileImp;
class OVFileSpecImp;
class OVIterationState;

// Makes the platform implementations behind files, folders and their
// specifications. The platform layer installs the one instance at start-up;
// every result is new and owned by the caller.
class OVFileSystemFactory : public OVAbstractSingleton<OVFileSystemFactory>
{
public:
    ~OVFileSystemFactory() override = default;

    virtual OVDirectoryImp* NewDirectory(const OVDirectorySpec& spec) = 0;
    // A file of that name in that folder.
    virtual OVFileSpecImp* NewFileSpec(const OVDirectorySpec& directory,
                                       const std::string& name) = 0;
    virtual OVFileSpecImp* NewFileSpec(const std::string& path) = 0;
    virtual OVFileImp* NewFile(const OVDirectory& directory, const std::string& name) = 0;
    // A listing cursor over the folder, before its first entry.
    virtual OVIterationState* NewIterationState(const OVDirectory& directory) = 0;
};
