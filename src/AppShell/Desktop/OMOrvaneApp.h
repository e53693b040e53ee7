#pragma once

#include "OMApp.h"
#include "OVOrvaneApp.h"

// The application object: the platform half joined with the application's
// cross-platform answers. It is the process-wide application while it lives.
class OMOrvaneApp : public OMApp, public OVOrvaneApp
{
public:
    OMOrvaneApp();
    // Stops the application before it goes.
    ~OMOrvaneApp() noexcept(false) override;

    // The program's start-up; DidFinishLaunching follows it.
    void Launch() override;
    // Asked of the display manager; null without one.
    OVQuireDocument* GetFrontDocument() override;
};
