/*
 * Fixes the message of a failed PDF export and hands the reported flag to the base.
 */
#include "OVPDFExportException.h"

OVPDFExportException::OVPDFExportException(bool reported)
    : OVSaveFailedException("The PDF file could not be written.", reported)
{}
