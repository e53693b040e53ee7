/*
 * Defines the destructor of the abstract command factory, which needs no cleanup.
 */
#include "OVQuireCommandFactory.h"

OVQuireCommandFactory::~OVQuireCommandFactory() = default;
