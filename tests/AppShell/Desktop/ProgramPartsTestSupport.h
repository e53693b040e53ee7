#pragma once

#include "OMPeriodicActionFactory.h"
#include "ProgramParts.h"
#include "StTestNotificationCenter.h"

// The program's own parts, as it installs them at start-up (the automatic
// CONT'D and cast lists, the navigator with its fields), and its own timers
// for periodic actions from the start, the notification centre's among
// them.
struct StProgramPartsInstalled
{
    StProgramPartsInstalled()
    {
        InstallProgramParts();
        StTestNotificationCenter::PlatformFactory() = [] { return new OMPeriodicActionFactory; };
    }
    ~StProgramPartsInstalled()
    {
        StTestNotificationCenter::PlatformFactory() = {};
        RemoveProgramParts();
    }
    StProgramPartsInstalled(const StProgramPartsInstalled&) = delete;
    StProgramPartsInstalled& operator=(const StProgramPartsInstalled&) = delete;
};
