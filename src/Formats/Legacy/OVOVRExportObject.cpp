/*
 * Shows the save prompt from the constructor body, so it comes after the base is set up and before
 * any step writes.
 */
#include "OVOVRExportObject.h"

#include "OVExportPromptPreference.h"
#include "OVOVRFormat.h"

OVOVRExportObject::OVOVRExportObject(OVDocument* document, OVOStream* stream,
                                     const std::string& name)
    : OVOrvane5_7TemplateExportObject(document, stream, name)
{
    ShowSaveAsFormatPromptOnce(OVOVRFormat().GetDescription());
}
