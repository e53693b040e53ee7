/*
 * Fills in the base's row for the converter format; saving is inherited.
 */
#include "OVFileConverterFormat.h"

#include "OVExportObjectFactory.h"

OVFileConverterFormat::OVFileConverterFormat()
    : OVExportSaveAsFormat("ocf", 231, 19, OVExportObjectFactory::kConverterType)
{}
