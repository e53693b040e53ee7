/*
 * Works out where the special folders lie and hands each back as a newly allocated specification.
 * Installed folders are derived from OMCBundle's path, with "Data" below it and the named folders
 * below that; the user's folders come from QStandardPaths. A missing installed folder location
 * gives null, while a missing user location throws OVFileException.
 */
#include "OMDirectoryFactory.h"

#include "OMCBundle.h"
#include "OMDirectorySpec.h"
#include "OMFileErrors.h"
#include "OMStringConversion.h"
#include "OVFileException.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// The folder path with the name as its last component.
std::string Join(std::string folder, const std::string& name)
{
    // Specification paths already end in "/", so "/app/Data/" and "X" give "/app/Data/X" without a
    // doubled separator.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + name;
}

// The writable location of that kind; throws when the platform names none.
std::string StandardLocation(QStandardPaths::StandardLocation location)
{
    const std::string path = QStringToNativePath(QStandardPaths::writableLocation(location));
    if (path.empty())
        throw OVFileException(ENOENT);
    return path;
}

// Qt's answer needs an application object; without one the bundle's executable path is used, cut
// back to its parent folder.
std::string ExecutableFolderPath()
{
    if (QCoreApplication::instance() != nullptr)
        return QStringToNativePath(QCoreApplication::applicationDirPath());
    const std::string executable = OMCBundle().CopyExecutableURL().GetFileSystemPath();
    if (executable.empty())
        return std::string();
    return std::filesystem::path(executable).parent_path().string();
}

// Turns "no path" into a null specification, which the callers pass on as "no such folder".
OVDirectorySpecImp* NewSpec(const std::string& path)
{
    return path.empty() ? nullptr : new OMDirectorySpec(path);
}

} // namespace

OMDirectoryFactory::~OMDirectoryFactory() = default;

OVDirectorySpec OMDirectoryFactory::GetBundleResourcesFolder()
{
    return OVDirectorySpec(NewBundleResourcesDirectorySpec());
}

// Unlike NewSpec this does not answer null for "": the result is then a specification without a
// location.
OVDirectorySpecImp* OMDirectoryFactory::NewDirectorySpecForPath(const std::string& path)
{
    return new OMDirectorySpec(path);
}

OVDirectorySpecImp* OMDirectoryFactory::NewExecutableDirectorySpec()
{
    return NewSpec(ExecutableFolderPath());
}

OVDirectorySpecImp* OMDirectoryFactory::NewDataDirectorySpec()
{
    const OMCBundle bundle;
    // The path is only composed, not looked up on disk, so the specification may name a folder
    // that does not exist.
    return bundle.IsValid() ? NewSpec(Join(bundle.GetPath(), "Data")) : nullptr;
}

OVDirectorySpecImp* OMDirectoryFactory::NewTemplatesDirectorySpec()
{
    return NewDataSubdirectorySpec(kTemplatesFolderName);
}

OVDirectorySpecImp* OMDirectoryFactory::NewResourcesDirectorySpec()
{
    return NewDataSubdirectorySpec(kResourcesFolderName);
}

OVDirectorySpecImp* OMDirectoryFactory::NewApplicationDirectorySpec()
{
    return NewExecutableDirectorySpec();
}

OVDirectorySpecImp* OMDirectoryFactory::NewUserApplicationSupportDirectorySpec()
{
    // The folder and its missing parents are created before the specification is returned, so a
    // caller that gets one can write into it without making the folder first.
    const std::string path = StandardLocation(QStandardPaths::GenericDataLocation);
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        ThrowFileError(error.value());
    // Something other than a folder in the way is as fatal as failing to create it.
    if (!std::filesystem::is_directory(path, error))
        throw OVFileException(error ? error.value() : ENOTDIR);
    return new OMDirectorySpec(path);
}

OVDirectorySpecImp* OMDirectoryFactory::NewUserDocumentsDirectorySpec()
{
    return new OMDirectorySpec(StandardLocation(QStandardPaths::DocumentsLocation));
}

OVDirectorySpecImp* OMDirectoryFactory::NewBundleResourcesDirectorySpec()
{
    const OMCBundle bundle;
    return bundle.IsValid() ? NewSpec(bundle.GetPath()) : nullptr;
}

OVDirectorySpecImp* OMDirectoryFactory::NewSpellingDirectorySpec()
{
    // An empty path means there is no data folder; it is tested before a subdirectory is asked
    // for, so that the answer is null.
    OVDirectory data(GetDataDirectorySpec());
    if (data.GetPath().empty())
        return nullptr;
    return NewSpec(data.GetSubdirectory(kSpellingFolderName).GetPath());
}

OVDirectorySpecImp* OMDirectoryFactory::NewTutorialDirectorySpec()
{
    return NewDataSubdirectorySpec(kTutorialFolderName);
}

OVDirectorySpecImp* OMDirectoryFactory::NewExtraDirectorySpec()
{
    return nullptr;
}

OVDirectorySpecImp* OMDirectoryFactory::NewDataSubdirectorySpec(const std::string& name)
{
    // The data specification is needed only for its path; the unique_ptr deletes it on return, and
    // the caller owns just the new one.
    const std::unique_ptr<OVDirectorySpecImp> data(NewDataDirectorySpec());
    if (!data)
        return nullptr;
    return NewSpec(Join(data->GetPath(), name));
}
