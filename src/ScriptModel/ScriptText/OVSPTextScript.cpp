#include "OVSPTextScript.h"

OVSPTextScript::~OVSPTextScript() = default;

void OVSPTextScript::AdjustScenesForDeletion(std::int32_t, std::int32_t) {}
