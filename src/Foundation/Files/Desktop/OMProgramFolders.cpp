/*
 * Wraps the bundle's path as a folder specification or folder object, and narrows the installed
 * factory to its desktop type.
 */
#include "OMProgramFolders.h"

#include "OMCBundle.h"
#include "OMDirectoryFactory.h"
#include "OMDirectorySpec.h"

OVDirectorySpec GetApplicationResourcesDirectorySpec()
{
    const OMCBundle bundle;
    if (!bundle.IsValid())
        return OVDirectorySpec();
    return OVDirectorySpec(new OMDirectorySpec(bundle.GetPath()));
}

OVDirectory GetApplicationResourcesDirectory()
{
    return OVDirectory(GetApplicationResourcesDirectorySpec());
}

OMDirectoryFactory* GetOMDirectoryFactory()
{
    // A null instance passes through dynamic_cast as null.
    return dynamic_cast<OMDirectoryFactory*>(OVDirectoryFactory::Instance());
}
