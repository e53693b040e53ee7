/*
 * Adds nothing beyond the four values it hands to OVExportSaveAsFormat.
 */
#include "OVOrvane5_7TemplateFormat.h"

#include "OVExportObjectFactory.h"

OVOrvane5_7TemplateFormat::OVOrvane5_7TemplateFormat()
    : OVExportSaveAsFormat("ovt", 236, 20, OVExportObjectFactory::kLegacyTemplateType)
{}
