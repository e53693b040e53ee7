/*
 * Defines the abstract factory's destructor, the class's only out-of-line member.
 */
#include "OVHttpRequestFactory.h"

OVHttpRequestFactory::~OVHttpRequestFactory() = default;
