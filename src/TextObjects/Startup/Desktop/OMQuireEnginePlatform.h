#pragma once

// Registers the engine's Qt measuring and drawing, the highlight colour
// setter and the painter behind a Qt graphics, for StartQuireEngine, and
// installs the engine graphics factory. Call once before the engine starts.
class OMQuireEnginePlatform
{
public:
    static void Register();
};
