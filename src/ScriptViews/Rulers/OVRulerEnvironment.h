#pragma once

class OVRuler;

// What every object of a ruler points to: the ruler, and whether it still
// lives. Objects destroyed while the ruler itself goes ask it for nothing.
struct OVRulerEnvironment
{
    OVRuler* mRuler = nullptr;
    bool mValid = false;
};
