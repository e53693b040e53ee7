#pragma once

#include "OVStreamFactory.h"

// Makes the desktop byte access to files.
class OMStreamFactory : public OVStreamFactory
{
public:
    ~OMStreamFactory() override;

    OVFileStreamImp* CreateFileStreamImp(const OVFile& file) override;
};
