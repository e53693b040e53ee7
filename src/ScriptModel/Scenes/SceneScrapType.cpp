/*
 * Gives the header's extern constant its one definition, shared by every includer.
 */
#include "SceneScrapType.h"

const OVFourCharCode kSceneScrapType("SCNE");
