/*
 * Gives the factory's virtual destructor its one out-of-line definition.
 */
#include "OVNotifyMainThreadFactory.h"

OVNotifyMainThreadFactory::~OVNotifyMainThreadFactory() = default;
