/*
 * Gives the abstract font family source its out-of-line destructor.
 */
#include "OVFontFamilySource.h"

OVFontFamilySource::~OVFontFamilySource() = default;
