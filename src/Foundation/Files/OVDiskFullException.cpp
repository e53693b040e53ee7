/*
 * Passes the error code to OVFileException, which supplies the message text.
 */
#include "OVDiskFullException.h"

OVDiskFullException::OVDiskFullException(int code) : OVFileException(code) {}
