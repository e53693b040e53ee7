/*
 * Defines only the destructor of the abstract linguistic kit.
 */
#include "OVGlossaAPIFactory.h"

OVGlossaAPIFactory::~OVGlossaAPIFactory() = default;
