#pragma once

#include "OVDirectoryImp.h"

// A folder on the desktop file system, over its OMDirectorySpec. Without a
// location it creates nothing and hands out only objects without a location.
class OMDirectory : public OVDirectoryImp
{
public:
    explicit OMDirectory(const OVDirectorySpec& spec);
    ~OMDirectory() override;

    // The file type is not used: files carry no type beyond their extension.
    OVFile GetFile(const std::string& name, int fileType) override;
    // Deletes a file, a link or an empty folder.
    bool DeleteFile(const std::string& name) override;
    std::string GetName() const override;
    OVDirectory GetSubdirectory(const std::string& name) override;
    // One level only; an existing folder of that name is returned as it is,
    // anything else in the way gives an empty folder object.
    OVDirectory CreateSubdirectory(const std::string& name) override;
    bool IsWritable() const override;

    // The folder's path without the closing "/"; "" without a location.
    std::string GetLocation() const;
};
