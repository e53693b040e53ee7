/*
 * Defines the virtual destructor of an otherwise abstract window interface.
 */
#include "OVSplitStateWindow.h"

OVSplitStateWindow::~OVSplitStateWindow() = default;
