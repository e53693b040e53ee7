#pragma once

#include "OVExportSaveAsFormat.h"

// RTF with the document's fonts, styles and indents.
class OVRichTextFormat : public OVExportSaveAsFormat
{
public:
    OVRichTextFormat();
};
