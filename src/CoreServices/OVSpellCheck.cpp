/*
 * Anchors the checker's virtual destructor here; the checking itself is left to subclasses.
 */
#include "OVSpellCheck.h"

OVSpellCheck::~OVSpellCheck() = default;
