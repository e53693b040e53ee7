// unbuilt: cast lists across heading changes land with the cast-list work.
#include "OVScript.h"

void OVScript::AdjustScenesForDeletion(std::int32_t, std::int32_t) {}
