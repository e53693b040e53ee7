#pragma once

class OVColor;

// The pale fill of a card for a scene's colour: the eight named scene
// colours map to their card tints, no colour (-1, -1, -1) to white, any
// other colour to itself.
OVColor SceneCardColor(const OVColor& sceneColor);
