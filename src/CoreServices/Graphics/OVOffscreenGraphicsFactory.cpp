/*
 * Gives the abstract factory's virtual destructor its one out-of-line definition.
 */
#include "OVOffscreenGraphicsFactory.h"

OVOffscreenGraphicsFactory::~OVOffscreenGraphicsFactory() = default;
