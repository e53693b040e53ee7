/*
 * Anchors the destructor of the area used when nothing is edited.
 */
#include "OVInactiveEditableArea.h"

OVInactiveEditableArea::~OVInactiveEditableArea() = default;
