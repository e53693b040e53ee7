/*
 * Gives the interface its virtual destructor; both reserves come from implementers.
 */
#include "OVPageReserves.h"

OVPageReserves::~OVPageReserves() = default;
