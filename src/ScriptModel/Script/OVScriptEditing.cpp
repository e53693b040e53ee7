#include "OVScript.h"

#include "OVRangeSpec.h"
#include "OVTextPosition.h"

// The element operations of the script: applying elements to paragraphs and
// searching for the character cue above a position.

void OVScript::SetElementType(int, const OVRangeSpec&, bool) {} // unbuilt

std::int32_t OVScript::FindPrecedingCharacter(std::string&, const OVTextPosition&,
                                              bool& passedAction, bool& passedSceneHeading,
                                              bool) // unbuilt
{
    passedAction = passedSceneHeading = false;
    return -1;
}
