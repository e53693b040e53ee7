/*
 * Defines the one text type that the clipboard code compares with and stores under.
 */
#include "OVTextScrapType.h"

const OVFourCharCode kTextScrapType("TEXT");
