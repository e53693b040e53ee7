/*
 * Defines the virtual destructor of an otherwise abstract outline interface.
 */
#include "OVSplitStateOutline.h"

OVSplitStateOutline::~OVSplitStateOutline() = default;
