/*
 * Fills in the base's row for HTML; saving is inherited.
 */
#include "OVHTMLDocumentFormat.h"

#include "OVExportObjectFactory.h"

OVHTMLDocumentFormat::OVHTMLDocumentFormat()
    : OVExportSaveAsFormat("html", 225, 21, OVExportObjectFactory::kHTMLType)
{}
