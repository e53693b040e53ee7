/*
 * Defines the virtual destructor, so deleting through the base destroys the derived thesaurus.
 */
#include "OVGlossaThesaurus.h"

OVGlossaThesaurus::~OVGlossaThesaurus() = default;
