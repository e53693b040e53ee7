/*
 * Binds a "txt" save format to the factory's tab-delimited export type.
 */
#include "OVTabDelimitBasedEditingFormat.h"

#include "OVExportObjectFactory.h"

OVTabDelimitBasedEditingFormat::OVTabDelimitBasedEditingFormat()
    : OVExportSaveAsFormat("txt", 61618, 21, OVExportObjectFactory::kTabDelimitedType)
{}
