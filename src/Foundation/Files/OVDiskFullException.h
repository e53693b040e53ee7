/*
 * Gives a full disk its own type, still caught by handlers of OVFileException.
 */
#pragma once

#include "OVFileException.h"

class OVDiskFullException : public OVFileException
{
public:
    explicit OVDiskFullException(int code);
};
