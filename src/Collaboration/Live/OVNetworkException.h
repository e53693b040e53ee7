#pragma once

#include "OVException.h"

// A transport's own failure, with the transport's code.
class OVNetworkException : public OVException
{
public:
    OVNetworkException(const char* message, int code);
};
