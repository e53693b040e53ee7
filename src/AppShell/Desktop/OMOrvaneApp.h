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

    // Starts the application; further launch steps follow it.
    void Launch() override;
};
