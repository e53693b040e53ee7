#pragma once

#include "OVExportSaveAsFormat.h"

// A script's dialogue as a tab-delimited table for editing systems.
class OVTabDelimitBasedEditingFormat : public OVExportSaveAsFormat
{
public:
    OVTabDelimitBasedEditingFormat();
};
