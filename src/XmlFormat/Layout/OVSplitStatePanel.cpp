/*
 * Defines the virtual destructor of an otherwise abstract panel interface.
 */
#include "OVSplitStatePanel.h"

OVSplitStatePanel::~OVSplitStatePanel() = default;
