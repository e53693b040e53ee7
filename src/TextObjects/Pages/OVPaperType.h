#pragma once

#include "OVGenericDimension.h"

#include <string>

// A named paper size, in inches.
struct OVPaperType
{
    std::string type;
    OVGenericDimension<double> dimensions;
};
