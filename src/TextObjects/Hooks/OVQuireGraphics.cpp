/*
 * Passes the implementation straight to OVGraphics and keeps nothing beside it.
 */
#include "OVQuireGraphics.h"

OVQuireGraphics::OVQuireGraphics(OVGraphicsImp* imp) : OVGraphics(imp) {}

OVQuireGraphics::~OVQuireGraphics() = default;
