/*
 * Defines the virtual destructor out of line, as the class's one non-inline function.
 */
#include "OVObserver.h"

OVObserver::~OVObserver() = default;
