/*
 * Gives the scene-list interface an out-of-line destructor; the class holds nothing to release.
 */
#include "OVSceneListPane.h"

OVSceneListPane::~OVSceneListPane() = default;
