/*
 * Defines the listener's virtual destructor out of line, with nothing to release.
 */
#include "OVKeyListener.h"

OVKeyListener::~OVKeyListener() = default;
