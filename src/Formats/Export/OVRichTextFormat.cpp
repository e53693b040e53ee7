/*
 * Binds the "rtf" save format to the factory's RTF export type.
 */
#include "OVRichTextFormat.h"

#include "OVExportObjectFactory.h"

OVRichTextFormat::OVRichTextFormat()
    : OVExportSaveAsFormat("rtf", 226, 20, OVExportObjectFactory::kRTFType)
{}
