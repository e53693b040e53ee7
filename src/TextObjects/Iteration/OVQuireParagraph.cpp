#include "OVQuireParagraph.h"
// unbuilt
