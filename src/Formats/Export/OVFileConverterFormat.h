#pragma once

#include "OVExportSaveAsFormat.h"

// The converter format of paragraphs and their elements.
class OVFileConverterFormat : public OVExportSaveAsFormat
{
public:
    OVFileConverterFormat();
};
