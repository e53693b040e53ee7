#pragma once

// The start-up of the benchmarks that run the application's documents on
// the Qt layer: offscreen, the built screenplay font, the application object
// (the data-stream signatures come from it), the platform and the engine.

#include "OMCorePlatform.h"
#include "OMQuireEnginePlatform.h"
#include "OVOrvaneApp.h"
#include "QuireEngine.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

// Runs the benchmarks named on the command line; prepare runs once the
// platform is installed.
inline int RunApplicationBenchmarks(int argc, char** argv,
                                    const std::function<void()>& prepare = {})
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR, 0);
    QApplication qtApp(argc, argv);
    OVOrvaneApp app;
    OVApp::SetApp(&app);
    OMCorePlatform::Install();
    if (prepare)
        prepare();
    OMQuireEnginePlatform::Register();
    StartQuireEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    OMCorePlatform::Remove();
    OVApp::SetApp(nullptr);
    return 0;
}
