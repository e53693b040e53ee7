/*
 * Defines the virtual destructor through which derived elements can be destroyed.
 */
#include "OVSequenceElement.h"

OVSequenceElement::~OVSequenceElement() = default;
