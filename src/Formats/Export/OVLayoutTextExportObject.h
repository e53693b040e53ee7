#pragma once

#include "OVLayoutTextExportObjectBase.h"

// Layout text into a text file: unpaged for the text-with-layout format,
// paged for script-based editing.
class OVLayoutTextExportObject : public OVLayoutTextExportObjectBase
{
public:
    OVLayoutTextExportObject(OVTextInterface* text, OVOStream* stream, const std::string& name,
                             bool paged);

    OVOStream* GetStream() override { return GetOutput(); }
};
