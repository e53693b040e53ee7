/*
 * An error type of its own, so handlers can catch it apart from other framework errors.
 */
#pragma once

#include "OVException.h"

class OVUnimplementedException : public OVException
{
public:
    explicit OVUnimplementedException(const char* message);
};
