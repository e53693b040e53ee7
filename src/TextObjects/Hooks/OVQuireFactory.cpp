/*
 * Defines the factory's destructor; making graphics is left to derived classes.
 */
#include "OVQuireFactory.h"

OVQuireFactory::~OVQuireFactory() = default;
