#pragma once

#include "OVOrvaneApp.h"

// The application object, made once: the data streams' signature words and
// the default font come from it.
inline void StartApplication()
{
    static OVOrvaneApp app;
    OVApp::SetApp(&app);
}
