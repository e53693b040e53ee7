/*
 * Holds the out-of-line destructor and the empty defaults of the optional scene calls.
 */
#include "OVSPTextScript.h"

OVSPTextScript::~OVSPTextScript() = default;

void OVSPTextScript::AdjustScenesForDeletion(std::int32_t, std::int32_t) {}

void OVSPTextScript::UnomitSceneAt(std::int32_t) {}

void OVSPTextScript::ParagraphFormatChanged(std::int32_t) {}
