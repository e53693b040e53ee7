/*
 * Registers makers for two template formats at their places, and clears them by installing null at
 * the same places.
 */
#include "LegacyFormats.h"

#include "OVExportFormatMakers.h"
#include "OVOrvane5_7TemplateFormat.h"
#include "OVOrvaneTemplateFormat.h"

namespace {

using Place = OVExportFormatMakers::Place;

} // namespace

void InstallLegacyFormats()
{
    // The maker creates a new format on each call, so none is built at installation.
    OVExportFormatMakers::Install(Place::kTemplate,
                                  [] { return OVSaveAsFormat(new OVOrvaneTemplateFormat); });
    OVExportFormatMakers::Install(Place::kVersion5To7Template,
                                  [] { return OVSaveAsFormat(new OVOrvane5_7TemplateFormat); });
}

// Clears the same two places that InstallLegacyFormats fills; a place added there needs its line
// here too.
void RemoveLegacyFormats()
{
    OVExportFormatMakers::Install(Place::kTemplate, nullptr);
    OVExportFormatMakers::Install(Place::kVersion5To7Template, nullptr);
}
