#include "OVQuireParagraphIterator.h"
// unbuilt
