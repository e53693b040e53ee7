#pragma once

#include "OVExportSaveAsFormat.h"

// Text laid out as on the page, without page breaks.
class OVTextOnlyWithLayoutFormat : public OVExportSaveAsFormat
{
public:
    OVTextOnlyWithLayoutFormat();
};
