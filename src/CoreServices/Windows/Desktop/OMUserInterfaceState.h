#pragma once

// What the user is doing with the program's windows right now, for work that
// must not barge in.
class OMUserInterfaceState
{
public:
    // True while a modal window is up or a mouse button is down.
    static bool IsBusy();
};
