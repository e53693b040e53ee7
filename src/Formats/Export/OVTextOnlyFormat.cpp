/*
 * Binds a "txt" save format to the factory's plain text type.
 */
#include "OVTextOnlyFormat.h"

#include "OVExportObjectFactory.h"

OVTextOnlyFormat::OVTextOnlyFormat()
    : OVExportSaveAsFormat("txt", 223, 21, OVExportObjectFactory::kPlainTextType)
{}
