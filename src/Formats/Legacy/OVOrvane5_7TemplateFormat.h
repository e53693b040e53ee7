#pragma once

#include "OVExportSaveAsFormat.h"

// The versions 5 to 7 template: the document's binary image, as the template
// exporter writes it, under the extension "ovt" and file type 20.
class OVOrvane5_7TemplateFormat : public OVExportSaveAsFormat
{
public:
    OVOrvane5_7TemplateFormat();
};
