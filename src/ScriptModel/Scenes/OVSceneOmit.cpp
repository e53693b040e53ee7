// unbuilt: omitting scenes lands with the omit work; until then no scene
// reads as omitted.
#include "OVScene.h"

bool OVScene::IsOmitted() const
{
    return false;
}
