/*
 * Binds a "txt" save format to the factory's script-based editing type.
 */
#include "OVScriptBasedEditingFormat.h"

#include "OVExportObjectFactory.h"

OVScriptBasedEditingFormat::OVScriptBasedEditingFormat()
    : OVExportSaveAsFormat("txt", 230, 21, OVExportObjectFactory::kScriptBasedEditingType)
{}
