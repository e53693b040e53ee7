#pragma once

#include "OVDirectory.h"
#include "OVDirectorySpec.h"

class OMDirectoryFactory;

// The installed resources folder (where the shell finds the fonts it
// registers); an empty specification when it cannot be located.
OVDirectorySpec GetApplicationResourcesDirectorySpec();
OVDirectory GetApplicationResourcesDirectory();

// The installed directory factory as the desktop one; null when the installed
// factory is another kind, or none is installed.
OMDirectoryFactory* GetOMDirectoryFactory();
