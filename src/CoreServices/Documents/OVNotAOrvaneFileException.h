#pragma once

#include "OVException.h"

// A document reader met a stream in none of the formats it knows.
class OVNotAOrvaneFileException : public OVException
{
public:
    OVNotAOrvaneFileException();
};
