/*
 * Defines the destructor outside the class; the queries are left to implementers.
 */
#include "OVDrawPrepSource.h"

OVDrawPrepSource::~OVDrawPrepSource() = default;
