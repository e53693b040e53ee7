/*
 * Gives the exporter interface its virtual destructor, so deleting through the base pointer ends
 * the concrete exporter.
 */
#include "OVCoreExportObject.h"

OVCoreExportObject::~OVCoreExportObject() = default;
