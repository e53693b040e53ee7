/*
 * Carries no data: reading consumes nothing and writing adds nothing of its own.
 */
#include "OVNullStreamObject.h"

OVNullStreamObject::OVNullStreamObject() : OVStreamObject(-1) {}

OVNullStreamObject::~OVNullStreamObject() = default;

void OVNullStreamObject::Read(OVIStream&) {}

void OVNullStreamObject::Write(OVOStream&) {}
