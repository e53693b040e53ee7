#pragma once

// Registers the engine's Qt measuring and drawing, and the highlight colour
// setter, for StartQuireEngine, and installs the engine graphics factory.
// Call once before the engine starts.
class OMQuireEnginePlatform
{
public:
    static void Register();
};
