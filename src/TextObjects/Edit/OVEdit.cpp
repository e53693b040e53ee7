/*
 * Defines the abstract editor base's virtual destructor, with nothing to release.
 */
#include "OVEdit.h"

OVEdit::~OVEdit() = default;
