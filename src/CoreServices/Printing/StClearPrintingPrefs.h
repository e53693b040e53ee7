#pragma once

#include "OVPrintingPrefs.h"

#include <string>

class OVPrintSpec;

// While it lives, the process-wide printing preferences are cleared and the
// current print record's page range is empty, so that a dialog that writes other
// formats (export, save as) does not inherit the last print run's choices.
// Both come back when it ends.
class StClearPrintingPrefs
{
public:
    explicit StClearPrintingPrefs(OVPrintSpec& spec);
    ~StClearPrintingPrefs();

    StClearPrintingPrefs(const StClearPrintingPrefs&) = delete;
    StClearPrintingPrefs& operator=(const StClearPrintingPrefs&) = delete;

private:
    OVPrintSpec& mSpec;
    OVPrintingPrefs mSavedPrefs;
    std::string mSavedPageRange;
};
