/*
 * Passes the code or message straight to the OVFileException base.
 */
#include "OVPathNotFoundException.h"

OVPathNotFoundException::OVPathNotFoundException(int code) : OVFileException(code) {}

OVPathNotFoundException::OVPathNotFoundException(const std::string& message)
    : OVFileException(message)
{}
