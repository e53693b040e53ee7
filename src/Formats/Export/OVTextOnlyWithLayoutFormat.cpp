/*
 * Binds a "txt" save format to the factory's layout text type.
 */
#include "OVTextOnlyWithLayoutFormat.h"

#include "OVExportObjectFactory.h"

OVTextOnlyWithLayoutFormat::OVTextOnlyWithLayoutFormat()
    : OVExportSaveAsFormat("txt", 224, 21, OVExportObjectFactory::kLayoutTextType)
{}
