/*
 * Fills the shared document header with the rich-text type and kCurrentVersion for both version
 * arguments.
 */
#include "OVRTDocumentHeader.h"

OVRTDocumentHeader::OVRTDocumentHeader(bool isTemplate) : OVDocumentHeader(isTemplate) {}

OVRTDocumentHeader::~OVRTDocumentHeader() = default;

void OVRTDocumentHeader::SetDefaults()
{
    SetValues("Orvane", kDocumentTypeRichText, kCurrentVersion, kCurrentVersion);
}
