/*
 * Defines only the destructor; sending is left to the platform's class.
 */
#include "OVCorlanSocketFactory.h"

OVCorlanSocketFactory::~OVCorlanSocketFactory() = default;
