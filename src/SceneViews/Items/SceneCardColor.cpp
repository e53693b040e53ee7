/*
 * Finds the fill of a card by looking the scene's colour up in a fixed table.
 */
#include "SceneCardColor.h"

#include "OVColor.h"

namespace {

struct SceneCardTint
{
    OVColor mScene;
    OVColor mCard;
};

// Compared in this order; the first match wins.
constexpr SceneCardTint kSceneCardTints[] = {
    {OVColor(-1, -1, -1), OVColor(65535, 65535, 65535)},
    {OVColor(65535, 0, 0), OVColor(64507, 49601, 49601)},
    {OVColor(0, 65535, 0), OVColor(49344, 61423, 48573)},
    {OVColor(0, 0, 65535), OVColor(47031, 57311, 65021)},
    {OVColor(65535, 65535, 0), OVColor(65535, 63993, 47288)},
    {OVColor(65535, 51400, 0), OVColor(65535, 55512, 49087)},
    {OVColor(65535, 0, 65535), OVColor(53456, 48316, 60652)},
    {OVColor(32896, 32896, 32896), OVColor(54227, 54227, 54227)},
};

} // namespace

// Example: (65535, 0, 0) passes the first entry, matches the second and gives (64507, 49601,
// 49601), while (0, 65535, 65535) has no entry and comes back unchanged.
OVColor SceneCardColor(const OVColor& sceneColor)
{
    for (const SceneCardTint& tint : kSceneCardTints)
        if (tint.mScene == sceneColor)
            return tint.mCard;
    return sceneColor;
}
