/*
 * Lets a catch clause tell this failure from other file exceptions.
 */
#pragma once

#include "OVFileException.h"

class OVPathNotFoundException : public OVFileException
{
public:
    explicit OVPathNotFoundException(int code);
    explicit OVPathNotFoundException(const std::string& message);
};
