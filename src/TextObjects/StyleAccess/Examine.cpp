#include "Examine.h"

#include "OVQuireText.h"

Examine::Examine(OVQuireText* text) : mQuireText(text) {}
// unbuilt
