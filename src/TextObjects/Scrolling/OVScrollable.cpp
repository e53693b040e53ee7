/*
 * Gives the abstract scrolling interface its defaulted virtual destructor, out of line.
 */
#include "OVScrollable.h"

OVScrollable::~OVScrollable() = default;
