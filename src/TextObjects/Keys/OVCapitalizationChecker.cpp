#include "OVCapitalizationChecker.h"

OVCapitalizationChecker::OVCapitalizationChecker() : mCapitalState(0), mLastTypedOffset(0) {}
// unbuilt
