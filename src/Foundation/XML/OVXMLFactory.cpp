/*
 * Holds the factory's virtual destructor, defined once outside the header.
 */
#include "OVXMLFactory.h"

OVXMLFactory::~OVXMLFactory() = default;
