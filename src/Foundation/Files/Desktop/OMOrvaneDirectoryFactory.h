#pragma once

#include "OMDirectoryFactory.h"

// The application's own directory factory, the one installed at start-up.
// It finds every folder as its base does.
class OMOrvaneDirectoryFactory : public OMDirectoryFactory
{
public:
    ~OMOrvaneDirectoryFactory() override;
};
