/*
 * Defines the factory's virtual destructor outside the header.
 */
#include "OVStringResourceFactory.h"

#include "OVStringResourceImp.h"

OVStringResourceFactory::~OVStringResourceFactory() = default;
