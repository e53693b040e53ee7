#pragma once

#include "OVAbstractSingleton.h"
#include "OVDirectory.h"
#include "OVDirectorySpec.h"
#include "OVSpecialFolderNames.h"

#include <string>

class OVDirectorySpecImp;

// The source of every folder that the program finds by itself: the folders
// of its installed data, the folder of the executable, the user's
// application-support and documents folders, and the program's own folders
// inside application support. The platform layer installs the one instance.
//
// Each folder comes as a specification (...Spec) and, for the folders that
// callers act on, also as a folder object. A folder the platform cannot name
// comes as an empty specification (path "", never existing), and an empty
// folder object refuses to make anything inside it.
class OVDirectoryFactory : public OVAbstractSingleton<OVDirectoryFactory>
{
public:
    ~OVDirectoryFactory() override;

    OVDirectorySpec GetDirectorySpecForPath(const std::string& path);

    OVDirectorySpec GetExecutableDirectorySpec();
    OVDirectory GetExecutableDirectory();
    OVDirectorySpec GetDataDirectorySpec();
    OVDirectory GetDataDirectory();
    OVDirectorySpec GetTemplatesDirectorySpec();
    OVDirectory GetTemplatesDirectory();
    OVDirectorySpec GetResourcesDirectorySpec();
    OVDirectorySpec GetApplicationDirectorySpec();
    OVDirectory GetApplicationDirectory();
    // Created when missing; throws OVFileException when that fails.
    OVDirectorySpec GetUserApplicationSupportDirectorySpec();
    OVDirectory GetUserApplicationSupportDirectory();
    // Not created; throws OVFileException when the platform names none.
    OVDirectorySpec GetUserDocumentsDirectorySpec();
    OVDirectory GetUserDocumentsDirectory();
    OVDirectorySpec GetBundleResourcesDirectorySpec();
    OVDirectory GetBundleResourcesDirectory();
    OVDirectorySpec GetSpellingDirectorySpec();
    OVDirectory GetSpellingDirectory();
    OVDirectorySpec GetTutorialDirectorySpec();
    OVDirectorySpec GetExtraDirectorySpec();

    // Application support / "Orvane" / "Orvane 9", each level created when
    // missing; an empty folder object when a level cannot be created.
    OVDirectory GetUserVersionDirectory();
    // Application support / "Orvane" / "Corlan", the same way.
    OVDirectory GetCorlanDirectory();

protected:
    // Each returns a new implementation owned by the caller, or null for a
    // folder the platform cannot name.
    virtual OVDirectorySpecImp* NewDirectorySpecForPath(const std::string& path) = 0;
    virtual OVDirectorySpecImp* NewExecutableDirectorySpec() = 0;
    virtual OVDirectorySpecImp* NewDataDirectorySpec() = 0;
    virtual OVDirectorySpecImp* NewTemplatesDirectorySpec() = 0;
    virtual OVDirectorySpecImp* NewResourcesDirectorySpec() = 0;
    virtual OVDirectorySpecImp* NewApplicationDirectorySpec() = 0;
    virtual OVDirectorySpecImp* NewUserApplicationSupportDirectorySpec() = 0;
    virtual OVDirectorySpecImp* NewUserDocumentsDirectorySpec() = 0;
    virtual OVDirectorySpecImp* NewBundleResourcesDirectorySpec() = 0;
    virtual OVDirectorySpecImp* NewSpellingDirectorySpec() = 0;
    virtual OVDirectorySpecImp* NewTutorialDirectorySpec() = 0;
    virtual OVDirectorySpecImp* NewExtraDirectorySpec() = 0;

private:
    // A folder of the program inside application support, each level
    // created when missing.
    OVDirectory CreateProductSubdirectory(const std::string& name);
};
