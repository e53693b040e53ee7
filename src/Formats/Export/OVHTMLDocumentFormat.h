#pragma once

#include "OVExportSaveAsFormat.h"

// One HTML page of the layout text.
class OVHTMLDocumentFormat : public OVExportSaveAsFormat
{
public:
    OVHTMLDocumentFormat();
};
