#include "OVSPTextScript.h"

OVSPTextScript::~OVSPTextScript() = default;
