/*
 * Defines the virtual destructor for creators deleted through this base.
 */
#include "OVDynamicStreamObjectCreator.h"

OVDynamicStreamObjectCreator::~OVDynamicStreamObjectCreator() = default;
