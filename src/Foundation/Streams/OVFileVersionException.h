/*
 * Lets a handler catch version errors apart from other OVFileException errors.
 */
#pragma once

#include "OVFileException.h"

class OVFileVersionException : public OVFileException
{
public:
    OVFileVersionException();
    explicit OVFileVersionException(int code);
};
