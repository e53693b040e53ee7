#pragma once

#include "OVAbstractSingleton.h"

class OVFile;
class OVFileStreamImp;

// Makes the platform's byte access to files. The platform layer installs the
// one instance at start-up.
class OVStreamFactory : public OVAbstractSingleton<OVStreamFactory>
{
public:
    ~OVStreamFactory() override = default;

    // A new, unopened byte access to the file, owned by the caller.
    virtual OVFileStreamImp* CreateFileStreamImp(const OVFile& file) = 0;
};
