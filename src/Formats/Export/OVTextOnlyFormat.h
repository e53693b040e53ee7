#pragma once

#include "OVExportSaveAsFormat.h"

// Plain text: the characters of the text.
class OVTextOnlyFormat : public OVExportSaveAsFormat
{
public:
    OVTextOnlyFormat();
};
