/*
 * Keeps the folder's specification and wraps it in a new OVDirectory to build file objects.
 */
#include "OVDirectoryImp.h"

#include "OVDirectory.h"
#include "OVFile.h"

OVDirectoryImp::OVDirectoryImp(const OVDirectorySpec& spec) : mSpec(spec) {}

OVDirectoryImp::~OVDirectoryImp() = default;

OVFile OVDirectoryImp::GetFileObject(const std::string& name) const
{
    return OVFile(OVDirectory(mSpec), name);
}
