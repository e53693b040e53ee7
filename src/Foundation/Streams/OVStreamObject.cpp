/*
 * Starts an object with the caller's id, or -1 without one.
 */
#include "OVStreamObject.h"

OVStreamObject::OVStreamObject() : mObjectID(-1) {}

OVStreamObject::OVStreamObject(std::int32_t objectID) : mObjectID(objectID) {}

OVStreamObject::~OVStreamObject() = default;
