/*
 * Read takes no bytes and Write adds none, so the two must change together.
 */
#include "OVPrinterConfig.h"

OVPrinterConfig::~OVPrinterConfig() = default;

void OVPrinterConfig::Read(OVIStream&) {}

void OVPrinterConfig::Write(OVOStream&) {}
