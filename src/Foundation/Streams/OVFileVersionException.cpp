/*
 * Builds a file exception from fixed text or an int code.
 */
#include "OVFileVersionException.h"

OVFileVersionException::OVFileVersionException()
    : OVFileException(std::string("File version error"))
{}

OVFileVersionException::OVFileVersionException(int code) : OVFileException(code) {}
