#pragma once

#include "OVDirectoryFactory.h"

// The desktop's special folders. The program's installed data lies in the
// folder "Data" of the resources folder that OMCBundle finds; the user's
// application support is the XDG data home, created when missing; the
// documents folder is the XDG documents folder, never created here.
class OMDirectoryFactory : public OVDirectoryFactory
{
public:
    ~OMDirectoryFactory() override;

    // The installed resources folder, the same as GetBundleResourcesDirectorySpec.
    virtual OVDirectorySpec GetBundleResourcesFolder();

protected:
    OVDirectorySpecImp* NewDirectorySpecForPath(const std::string& path) override;
    OVDirectorySpecImp* NewExecutableDirectorySpec() override;
    OVDirectorySpecImp* NewDataDirectorySpec() override;
    OVDirectorySpecImp* NewTemplatesDirectorySpec() override;
    OVDirectorySpecImp* NewResourcesDirectorySpec() override;
    OVDirectorySpecImp* NewApplicationDirectorySpec() override;
    OVDirectorySpecImp* NewUserApplicationSupportDirectorySpec() override;
    OVDirectorySpecImp* NewUserDocumentsDirectorySpec() override;
    OVDirectorySpecImp* NewBundleResourcesDirectorySpec() override;
    OVDirectorySpecImp* NewSpellingDirectorySpec() override;
    OVDirectorySpecImp* NewTutorialDirectorySpec() override;
    // None on this platform.
    OVDirectorySpecImp* NewExtraDirectorySpec() override;

private:
    // The named child of the data folder; null when there is no data folder.
    OVDirectorySpecImp* NewDataSubdirectorySpec(const std::string& name);
};
