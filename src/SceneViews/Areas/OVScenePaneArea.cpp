/*
 * Holds the out-of-line destructor of the abstract area class.
 */
#include "OVScenePaneArea.h"

OVScenePaneArea::~OVScenePaneArea() = default;
