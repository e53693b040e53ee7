/*
 * Fills the shared document header with the script type and kCurrentVersion for both version
 * arguments.
 */
#include "OVSPDocumentHeader.h"

OVSPDocumentHeader::OVSPDocumentHeader(bool isTemplate) : OVDocumentHeader(isTemplate) {}

OVSPDocumentHeader::~OVSPDocumentHeader() = default;

void OVSPDocumentHeader::SetDefaults()
{
    SetValues("Orvane", kDocumentTypeScript, kCurrentVersion, kCurrentVersion);
}
