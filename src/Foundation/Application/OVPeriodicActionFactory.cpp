/*
 * Defines the abstract factory's destructor; the timers come from the platform's subclass.
 */
#include "OVPeriodicActionFactory.h"

OVPeriodicActionFactory::~OVPeriodicActionFactory() = default;
