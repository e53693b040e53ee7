/*
 * Defines the listener interface's virtual destructor outside the class; it releases nothing.
 */
#include "OVTextListener.h"

OVTextListener::~OVTextListener() = default;
