/*
 * Offers the program's folders in two forms: a New...Spec call supplies the implementation, the
 * Get...Spec method wraps it in an OVDirectorySpec, and the folder getters turn that into an
 * OVDirectory. Nothing is kept here between calls, so a getter asks for the location again each
 * time. The user version and Corlan folders differ: they lie under the user's application support
 * folder, and asking for them creates what is missing.
 */
#include "OVDirectoryFactory.h"

#include "OVDirectorySpecImp.h"

OVDirectoryFactory::~OVDirectoryFactory() = default;

// The path is passed on as given; this method neither checks nor changes it.
OVDirectorySpec OVDirectoryFactory::GetDirectorySpecForPath(const std::string& path)
{
    return OVDirectorySpec(NewDirectorySpecForPath(path));
}

OVDirectorySpec OVDirectoryFactory::GetExecutableDirectorySpec()
{
    return OVDirectorySpec(NewExecutableDirectorySpec());
}

OVDirectory OVDirectoryFactory::GetExecutableDirectory()
{
    // Making the OVDirectory goes through OVFileSystemFactory, so that factory must be installed
    // before the folder getters are used.
    return OVDirectory(GetExecutableDirectorySpec());
}

OVDirectorySpec OVDirectoryFactory::GetDataDirectorySpec()
{
    return OVDirectorySpec(NewDataDirectorySpec());
}

OVDirectory OVDirectoryFactory::GetDataDirectory()
{
    return OVDirectory(GetDataDirectorySpec());
}

OVDirectorySpec OVDirectoryFactory::GetTemplatesDirectorySpec()
{
    return OVDirectorySpec(NewTemplatesDirectorySpec());
}

OVDirectory OVDirectoryFactory::GetTemplatesDirectory()
{
    return OVDirectory(GetTemplatesDirectorySpec());
}

OVDirectorySpec OVDirectoryFactory::GetResourcesDirectorySpec()
{
    return OVDirectorySpec(NewResourcesDirectorySpec());
}

OVDirectorySpec OVDirectoryFactory::GetApplicationDirectorySpec()
{
    return OVDirectorySpec(NewApplicationDirectorySpec());
}

OVDirectory OVDirectoryFactory::GetApplicationDirectory()
{
    return OVDirectory(GetApplicationDirectorySpec());
}

OVDirectorySpec OVDirectoryFactory::GetUserApplicationSupportDirectorySpec()
{
    return OVDirectorySpec(NewUserApplicationSupportDirectorySpec());
}

OVDirectory OVDirectoryFactory::GetUserApplicationSupportDirectory()
{
    return OVDirectory(GetUserApplicationSupportDirectorySpec());
}

OVDirectorySpec OVDirectoryFactory::GetUserDocumentsDirectorySpec()
{
    return OVDirectorySpec(NewUserDocumentsDirectorySpec());
}

OVDirectory OVDirectoryFactory::GetUserDocumentsDirectory()
{
    return OVDirectory(GetUserDocumentsDirectorySpec());
}

OVDirectorySpec OVDirectoryFactory::GetBundleResourcesDirectorySpec()
{
    return OVDirectorySpec(NewBundleResourcesDirectorySpec());
}

OVDirectory OVDirectoryFactory::GetBundleResourcesDirectory()
{
    return OVDirectory(GetBundleResourcesDirectorySpec());
}

OVDirectorySpec OVDirectoryFactory::GetSpellingDirectorySpec()
{
    return OVDirectorySpec(NewSpellingDirectorySpec());
}

OVDirectory OVDirectoryFactory::GetSpellingDirectory()
{
    return OVDirectory(GetSpellingDirectorySpec());
}

OVDirectorySpec OVDirectoryFactory::GetTutorialDirectorySpec()
{
    return OVDirectorySpec(NewTutorialDirectorySpec());
}

OVDirectorySpec OVDirectoryFactory::GetExtraDirectorySpec()
{
    return OVDirectorySpec(NewExtraDirectorySpec());
}

// This getter can write to the disk; the result has path "" if a level could not be made, so
// callers must test for that.
OVDirectory OVDirectoryFactory::GetUserVersionDirectory()
{
    return CreateProductSubdirectory(kUserVersionFolderName);
}

OVDirectory OVDirectoryFactory::GetCorlanDirectory()
{
    return CreateProductSubdirectory(kCorlanFolderName);
}

// Makes up to two levels, the product folder and then name, under the support folder. That folder
// must already exist: CreateSubdirectory makes one level and answers with the empty folder object
// when its parent is missing.
OVDirectory OVDirectoryFactory::CreateProductSubdirectory(const std::string& name)
{
    OVDirectory product =
        GetUserApplicationSupportDirectory().CreateSubdirectory(kProductFolderName);
    // A level that could not be made is the empty folder object: pass it on
    // rather than ask it for a child, whose path would be relative.
    if (product.GetPath().empty())
        return product;
    return product.CreateSubdirectory(name);
}
