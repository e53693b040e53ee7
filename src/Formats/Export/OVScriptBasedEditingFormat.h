#pragma once

#include "OVExportSaveAsFormat.h"

// Paged layout text with scene numbers, for script-based editing.
class OVScriptBasedEditingFormat : public OVExportSaveAsFormat
{
public:
    OVScriptBasedEditingFormat();
};
