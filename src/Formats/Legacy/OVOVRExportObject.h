#pragma once

#include "OVOrvane5_7TemplateExportObject.h"

// The versions 5 to 7 document: the same bytes as the template, and before
// them the word to the user that the older format does not keep everything.
class OVOVRExportObject : public OVOrvane5_7TemplateExportObject
{
public:
    // Shows the versions 5 to 7 save prompt while the writer has not turned
    // it off, unless the save-as run has just shown it for this save. The
    // prompt cannot stop the export.
    OVOVRExportObject(OVDocument* document, OVOStream* stream, const std::string& name);
};
