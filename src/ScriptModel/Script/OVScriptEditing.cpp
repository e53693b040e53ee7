#include "OVScript.h"

#include "OVRangeSpec.h"
#include "OVTextPosition.h"

// The element operations of the script: applying elements to paragraphs and
// searching for the character cue above a position. They are not built yet:
// until they are, no paragraph changes its element through the script and
// no cue is found.

void OVScript::SetElementType(int, const OVRangeSpec&, bool) {}

std::int32_t OVScript::FindPrecedingCharacter(std::string&, const OVTextPosition&,
                                              bool& passedAction, bool& passedSceneHeading, bool)
{
    passedAction = passedSceneHeading = false;
    return -1;
}
