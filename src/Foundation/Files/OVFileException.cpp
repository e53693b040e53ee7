/*
 * A code comes with a fixed message; a message comes with code 0.
 */
#include "OVFileException.h"

OVFileException::OVFileException(int code) : OVException("File error", code) {}

OVFileException::OVFileException(const std::string& message) : OVException(message, 0) {}
