#include "OVPDFExportException.h"

OVPDFExportException::OVPDFExportException(bool reported)
    : OVException("The PDF file could not be written.", 0), mReported(reported)
{}
