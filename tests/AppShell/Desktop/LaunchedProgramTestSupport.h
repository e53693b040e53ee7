#pragma once

// The program's documents on the launched application: its delegate, display
// manager and menu bars, taken down again in the order the program quits.

#include "OMAppDelegate.h"
#include "OMCocoaCommands.h"
#include "OMOrvaneApp.h"
#include "ProgramDocumentTestSupport.h"

#include <QApplication>

#include <memory>

class LaunchedProgramTest : public ProgramDocumentTest
{
protected:
    LaunchedProgramTest()
    {
        mDelegate = std::make_unique<OMAppDelegate>();
        auto* app = new OMOrvaneApp();
        mDelegate->LaunchApplication(*app);
        mDelegate->ApplicationDidFinishLaunching();
    }
    ~LaunchedProgramTest() override
    {
        mDelegate->ApplicationWillTerminate();
        mDelegate.reset();
        SetMainMenu(nullptr);
    }

    // Lets the windows and menus answer what a step posted.
    static void Settle()
    {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }

    std::unique_ptr<OMAppDelegate> mDelegate;
};
