#pragma once

#include "QuireBlock.h"

// A relocatable block of equal-size records behind every engine object: the
// platform handle of a block that starts with a quire_memory_header. Pointers
// into it hold only while it is locked.
using quire_memory_ref = quire_block*;
