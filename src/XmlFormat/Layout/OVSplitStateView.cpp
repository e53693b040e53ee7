/*
 * Defines the virtual destructor of an otherwise abstract split-view interface.
 */
#include "OVSplitStateView.h"

OVSplitStateView::~OVSplitStateView() = default;
