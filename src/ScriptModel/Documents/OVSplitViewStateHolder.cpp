/*
 * Gives the layout interface's virtual destructor its one out-of-line definition.
 */
#include "OVSplitViewStateHolder.h"

OVSplitViewStateHolder::~OVSplitViewStateHolder() = default;
