/*
 * Defines the virtual destructor, so deleting through the base is valid.
 */
#include "OVDynamicStreamObject.h"

OVDynamicStreamObject::~OVDynamicStreamObject() = default;
