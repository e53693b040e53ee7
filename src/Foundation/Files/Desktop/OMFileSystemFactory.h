/*
 * Declares the desktop overrides of the factory methods; each returns a newly allocated object,
 * and the receiver must take ownership, as OVDirectory does with its shared pointer.
 */
#pragma once

#include "OVFileSystemFactory.h"

// Makes the desktop file and folder implementations.
class OMFileSystemFactory : public OVFileSystemFactory
{
public:
    ~OMFileSystemFactory() override;

    OVDirectoryImp* NewDirectory(const OVDirectorySpec& spec) override;
    OVFileSpecImp* NewFileSpec(const OVDirectorySpec& directory, const std::string& name) override;
    OVFileSpecImp* NewFileSpec(const std::string& path) override;
    OVFileImp* NewFile(const OVDirectory& directory, const std::string& name) override;
    OVIterationState* NewIterationState(const OVDirectory& directory) override;
};
