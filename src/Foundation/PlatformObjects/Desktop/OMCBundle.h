#pragma once

#include "OMCArrayImp.h"
#include "OMCURL.h"

#include <string>

// The program's installed resources folder. Its place is, in order: the path
// set with SetMainBundlePath, the environment variable ORVANE_RESOURCES_DIR,
// <executable folder>/../share/orvane/resources when that exists, else
// <executable folder>/resources.
class OMCBundle
{
public:
    // The main bundle.
    OMCBundle();

    OMCBundle(const OMCBundle&) = delete;
    OMCBundle& operator=(const OMCBundle&) = delete;

    // Overrides the main bundle's place (tests); empty removes the override.
    static void SetMainBundlePath(const std::string& path);

    // The folder (native path, no trailing "/").
    const std::string& GetPath() const { return mPath; }
    bool IsValid() const { return !mPath.empty(); }

    OMCURL CopyBundleURL() const;
    OMCURL CopyResourcesDirectoryURL() const;
    OMCURL CopyExecutableURL() const;
    // The URL of an existing resource file subfolder/name.type (type may be
    // empty when name holds the extension); the null URL when there is none.
    OMCURL CopyResourceURL(const std::string& name, const std::string& type,
                           const std::string& subfolder) const;
    // The URLs (as QUrl values) of every resource file of that type in the
    // subfolder, sorted by name; every file when type is empty.
    OMCArrayImp CopyResourceURLsOfType(const std::string& type, const std::string& subfolder) const;
    // The file URL of bundle path + "/" + subfolder + "/" + name + "." +
    // extension, whether or not the file exists.
    OMCURL CopyResourceFileURL(const std::string& name, const std::string& extension,
                               const std::string& subfolder) const;

    std::string GetIdentifierString() const;

private:
    std::string mPath;
};
