/*
 * Defines the pasteboard type under which styled scraps travel.
 */
#include "QuireScrapType.h"

// The header's extern declaration gives this const external linkage.
const OVFourCharCode kQuireScrapType("PAG5");
