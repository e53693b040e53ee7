#pragma once

#include "OVException.h"

// A failed file operation. The code is the operating system's error number,
// or 0 when the exception is built from a message.
class OVFileException : public OVException
{
public:
    explicit OVFileException(int code);
    explicit OVFileException(const std::string& message);
};
