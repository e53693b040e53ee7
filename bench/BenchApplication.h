#pragma once

// The start-up of the benchmarks that run the application's documents on
// the Qt layer: offscreen, the built screenplay font, the program's parts as
// the program's main installs them (the page-break rules, Scribefill's
// hand-off and pop-up list, the idle text processors, printing), the
// application object (the data-stream signatures come from it), the
// platform, the document factory and the engine; so that a figure is what
// the writer's program does.

#include "OMCorePlatform.h"
#include "OMOrvaneDocumentFactory.h"
#include "OMQuireEnginePlatform.h"
#include "OVAppLaunchServices.h"
#include "OVOrvaneApp.h"
#include "ProgramParts.h"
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
    InstallProgramParts();
    QApplication qtApp(argc, argv);
    OVOrvaneApp app;
    OVApp::SetApp(&app);
    OMCorePlatform::Install();
    OMOrvaneDocumentFactory::Install();
    // Scribefill's settings and pop-up list, as the launch starts them.
    if (OVAppLaunchServices* services = OVAppLaunchServices::Get())
        services->InitializeScribefill();
    if (prepare)
        prepare();
    OMQuireEnginePlatform::Register();
    StartQuireEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    OMOrvaneDocumentFactory::Remove();
    OMCorePlatform::Remove();
    OVApp::SetApp(nullptr);
    RemoveProgramParts();
    return 0;
}
