#pragma once

#include "OVFourCharCode.h"

// The type of plain text on the pasteboards. Other programs see it as their
// ordinary text; every other type is the program's own.
extern const OVFourCharCode kTextScrapType;
